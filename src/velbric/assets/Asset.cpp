/*
 * Stores an asset's id, tag and file, and makes loading, unloading and copying throw unless a
 * derived class overrides them.
 */
#include "velbric/assets/Asset.h"

#include <utility>

#include "base/Error.h"

namespace velbric::assets {

Asset::Asset(std::string id, std::string tag, std::string file)
    : _id(std::move(id)), _tag(std::move(tag)), _file(std::move(file))
{
}

void Asset::loadResources()
{
    // className is virtual, so the message names the derived class whose override is absent, not
    // this base.
    throw base::Error(std::string(className()) + ".loadResources(): not implemented");
}

void Asset::unloadResources()
{
    throw base::Error(std::string(className()) + ".unloadResources(): not implemented");
}

base::Ref<Asset> Asset::duplicate() const
{
    throw base::Error(std::string(className()) + ".duplicate(): not implemented");
}

std::string Asset::toString() const
{
    return _id + " - " + std::string(className()) + " [" + (_tag.empty() ? std::string("null") : _tag) + "]";
}

}  // namespace velbric::assets
