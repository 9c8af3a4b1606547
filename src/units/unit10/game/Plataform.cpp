/*
 * Wraps the layout node of one platform so that a level can hide, show, light up and lock its
 * parts. The children are looked up once in the constructor, and the later calls act on those
 * nodes.
 */
#include "units/unit10/game/Plataform.h"

#include "units/shared/RequiredChild.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

Plataform::Plataform(const base::Ref<NodeGroup>& node, Kind kind)
    : _node(node),
      _box(requiredChild<AnimationNode>(*node, "box", "Plataform")),
      _glow(requiredChild<AnimationNode>(*node, "glow", "Plataform")),
      _tap(requiredChild<Button>(*node, "tap", "Plataform")),
      _kind(kind)
{
    // The kind's number is the frame to stop on: Kind::C stops the box at frame 2.
    _box->seekAndStop(static_cast<int>(kind));
}

void Plataform::hideBox()
{
    _box->setVisible(false);
}

void Plataform::resetBox()
{
    _box->setVisible(true);
}

void Plataform::selecBox()
{
    _glow->setVisible(true);
}

void Plataform::resetAllBox()
{
    _glow->setVisible(false);
}

void Plataform::setTouchable(bool touchable)
{
    _tap->setTouchable(touchable);
}

// The box is placed relative to its platform, so a platform at 300 with its box at 20 gives 320.
double Plataform::boxX() const
{
    return _node->x() + _box->x();
}

double Plataform::boxY() const
{
    return _node->y() + _box->y();
}

}  // namespace units::unit10::game
