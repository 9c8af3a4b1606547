/*
 * Ties a root node group to the scene data it shows, to the running game and to a container for 3D
 * content. The game is held only weakly, so lookups through it must allow for none. Disposal first
 * gives up the scene data, then the game link, and leaves the node tree to the base class.
 */
#include "velbric/core/Scene.h"

#include <array>
#include <string_view>

#include "base/Error.h"
#include "render/View3D.h"
#include "velbric/core/Game.h"

namespace velbric::core {
namespace {

/// A button qualifies when it and every group above it, the scene included, are visible and
/// touchable, the groups fully opaque and the button itself not transparent.
bool qualifies(const Node& node)
{
    if (dynamic_cast<const Clickable*>(&node) == nullptr || !node.visible() || !node.touchable() || node.alpha() <= 0) {
        return false;
    }
    for (const Node* g = node.parent(); g != nullptr; g = g->parent()) {
        // Groups are held to full opacity while the button may be translucent: a button at 0.5 in
        // a group at 1 passes, one at 1 in a group at 0.9 does not.
        if (!g->visible() || !g->touchable() || g->alpha() < 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

Scene::Scene(base::Ref<base::Object> sceneData, bool nativeRender, int onRemoveAction)
{
    if (onRemoveAction < ONREMOVE_NONE || onRemoveAction > ONREMOVE_STOP_DISPOSE) {
        throw base::ArgumentError("Scene()", "invalid onRemoveAction", std::to_string(onRemoveAction));
    }
    _sceneData = std::move(sceneData);
    _native = nativeRender;
    _removeAction = onRemoveAction;
    _game = Game::instance();
    markAsScene();
    _layer3d = base::make<render::Object3D>();
}

Scene::~Scene() = default;

Game* Scene::game() const
{
    return _game.peek();
}

float Scene::scale() const
{
    Game* g = _game.peek();
    if (g == nullptr) {
        throw base::NullReference("Scene.scale()", "the scene has no game");
    }
    return static_cast<float>(g->viewport().scale());
}

void Scene::onBack()
{
    // Order is priority. Each tag yields one node, and if that node does not qualify the next tag
    // is tried.
    static constexpr std::array<std::string_view, 3> kTags{"common_return", "common_home", "common_back"};
    for (std::string_view tag : kTags) {
        base::Ref<Node> node = getNodeByTag(tag);
        if (node && qualifies(*node)) {
            dynamic_cast<Clickable&>(*node).doClick();
            return;
        }
    }
}

void Scene::_repaint()
{
    repaint();
}

void Scene::onDispose()
{
    if (_sceneData) {
        // Moved out first, so sceneData() already gives none while the data is being disposed.
        base::Ref<base::Object> data = std::move(_sceneData);
        data->dispose();
    }
    _game.reset();
    NodeGroup::onDispose();
}

}  // namespace velbric::core
