/*
 * Keeps a node walking one round trip at a time: `start` places it and calls `leg`, whose finish
 * script calls `leg` again while `_node` is held.
 */
#include "units/unit1/game/common/Patrol.h"

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"

namespace units::unit1::game::common {

void Patrol::start(velbric::core::Node& node, float fromX, float toX, double seconds)
{
    _node = base::Ref<velbric::core::Node>(&node);
    _from = fromX;
    _to = toX;
    _seconds = seconds;
    node.setX(fromX);
    leg();
}

void Patrol::stop()
{
    if (auto node = std::move(_node)) {
        if (node->hasAnimator()) {
            node->animator().reset();
        }
    }
}

void Patrol::leg()
{
    auto& walk = _node->animator();
    walk.reset();
    // Both times count from the start of the trip: at 2 seconds a way, `_to` is reached at 2 and
    // `_from` at 4.
    walk.x()
        .addKeyframe(_seconds, _to, velbric::animator::Keyframe::SMOOTH)
        .addKeyframe(2 * _seconds, _from, velbric::animator::Keyframe::SMOOTH);
    walk.addFinishScript(_node.get(), [this] {
        if (_node) {
            leg();
        }
    });
    walk.play();
}

}  // namespace units::unit1::game::common
