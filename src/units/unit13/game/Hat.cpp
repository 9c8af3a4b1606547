/*
 * Keeps one hat's node, its two pictures and its state together. A hat starts free and plain, lift
 * swaps the pictures, and disabledHat ends its free state for good by fixing it to a wearer.
 */
#include "units/unit13/game/Hat.h"

#include "tween/Juggler.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit13::game {

// The pictures are looked up through _node, which works because _node is declared, and so
// initialised, before them.
Hat::Hat(base::Ref<velbric::core::NodeGroup> node, std::string kind)
    : _node(std::move(node)),
      _plain(_node->getNodeById("hat")),
      _glow(_node->getNodeById("glow")),
      _kind(std::move(kind))
{
    lift(false);
}

bool Hat::shows(const velbric::core::Node* touched) const
{
    return touched == _node.get() || touched == _plain.get() || touched == _glow.get();
}

const std::string& Hat::owner() const
{
    return _node->tag();
}

void Hat::setShelf(float x, float y)
{
    _shelfX = x;
    _shelfY = y;
}

void Hat::lift(bool lifted)
{
    _plain->setVisible(!lifted);
    _glow->setVisible(lifted);
}

void Hat::disabledHat(float x, float y, int count, int wearer, double seconds)
{
    _free = false;
    _wearer = wearer;
    _node->setTouchable(false);
    lift(false);
    const auto bounds = _plain->getBounds(_node.get());
    // With a head at 400, two hats worn and a picture 80 high, the centre goes to 400 + 12 - 72 -
    // 40 = 300.
    const float to = y + kOnHead - static_cast<float>(count) * kStackStep - bounds.height / 2;
    // An earlier movement would otherwise keep pulling the hat away from its stack.
    tween::killTweensOf(_node);
    if (seconds <= 0) {
        _node->setPosition(x, to);
        return;
    }
    tween::to(_node, seconds, {.x = x, .y = to}).ease(tween::ease::quadOut);
}

void Hat::onDispose()
{
    tween::killTweensOf(_node);
    _node->removeFromParent(true);
    base::Object::onDispose();
}

}  // namespace units::unit13::game
