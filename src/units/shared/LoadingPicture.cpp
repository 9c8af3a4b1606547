/*
 * Asks a data object for one animation by an id built from kind and unit, starts its prefetch, and
 * hands it over through `take`, while the data object stays held until `dispose`.
 */
#include "units/shared/LoadingPicture.h"

#include <string>
#include <utility>

#include "kidora/StoryLoadingData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/SceneData.h"

namespace units::shared {

LoadingPicture::LoadingPicture(int unit, std::string_view kind)
{
    _pictures = base::make<kidora::StoryLoadingData>();
    _picture = base::cast<velbric::assets::Animation>(
        _pictures->getAnimationById(std::string(kind) + "_" + std::to_string(unit), true));
    if (_picture) {
        _picture->prefetch();
    }
}

LoadingPicture::~LoadingPicture()
{
    dispose();
}

void LoadingPicture::readAhead(const velbric::core::SceneData& scene)
{
    for (const auto& atlas : scene.getAtlases()) {
        atlas->prefetch();
    }
}

base::Ref<velbric::assets::Animation> LoadingPicture::take()
{
    return std::move(_picture);
}

void LoadingPicture::dispose()
{
    // The picture's reference goes before the data it came from is disposed. Both end up null, so
    // the destructor's call after an earlier one does nothing.
    _picture = nullptr;
    if (_pictures) {
        _pictures->dispose();
        _pictures = nullptr;
    }
}

}  // namespace units::shared
