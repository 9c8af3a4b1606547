/*
 * Maps qualified class names to factory functions, so that a node can be made from a name alone.
 * Registering, asking and creating all go through one shared map, which starts with the four core
 * classes. Other classes must be added before create() is asked for them.
 */
#include "velbric/core/NodeClass.h"

#include <map>

#include "base/Error.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/NodeReference.h"
#include "velbric/core/Scene.h"

namespace velbric::core {
namespace {

// Built on the first call, so a registration that runs during static initialization already finds
// the map ready. std::less<> allows look-ups by string_view without making a string.
std::map<std::string, NodeClass::Factory, std::less<>>& table()
{
    // The engine's own classes are always there.
    static std::map<std::string, NodeClass::Factory, std::less<>> classes = {
        {std::string(Node::kClassName), [] { return base::Ref<Node>(base::make<Node>()); }},
        {std::string(NodeGroup::kClassName), [] { return base::Ref<Node>(base::make<NodeGroup>()); }},
        {std::string(NodeReference::kClassName), [] { return base::Ref<Node>(base::make<NodeReference>()); }},
        {std::string(Scene::kClassName), [] { return base::Ref<Node>(base::make<Scene>()); }},
    };
    return classes;
}

}  // namespace

void NodeClass::add(std::string_view qualifiedName, Factory factory)
{
    // A name that is already registered gets the new factory, the engine's own names included.
    table()[std::string(qualifiedName)] = factory;
}

bool NodeClass::known(std::string_view qualifiedName)
{
    return table().find(qualifiedName) != table().end();
}

base::Ref<Node> NodeClass::create(std::string_view qualifiedName)
{
    auto it = table().find(qualifiedName);
    if (it == table().end()) {
        throw base::ArgumentError("NodeClass.create()", "unknown node class", qualifiedName);
    }
    return it->second();
}

}  // namespace velbric::core
