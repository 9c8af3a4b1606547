/*
 * Makes a draggable piece from a side and slides it between home and a place outside the shape.
 * The constructor works out that place once, and `dragOut` and `dragIn` hand the movement to
 * `Drag`.
 */
#include "units/unit8/activity/SideNode.h"

#include "base/Error.h"
#include "units/shared/Drag.h"
#include "velbric/assets/Animation.h"

namespace units::unit8::activity {

// Keeps the side's address, so the side must outlive the piece. A side without a picture gives a
// node without one.
SideNode::SideNode(const Side& side, int index, std::uint32_t color)
    : velbric::ui::AnimationNode(
          side.animation() ? base::cast<velbric::assets::Animation>(side.animation()->duplicate()) : nullptr),
      _side(&side),
      _index(index)
{
    setColor(color);
    const SidePoint out = side.breakOut(kBreakOut);
    _dragX = out.x;
    _dragY = out.y;
}

const Side& SideNode::side() const
{
    if (_side == nullptr) {
        throw base::NullReference("SideNode.side()", "a piece without a side");
    }
    return *_side;
}

void SideNode::dragOut(const shared::Drag& drag)
{
    setTouchable(false);
    // The callback holds a weak reference, so it does nothing if the piece is gone or disposed
    // when it runs.
    drag.fly(*this, {static_cast<float>(_dragX), static_cast<float>(_dragY)}, {.seconds = kOutSeconds}, false,
             [node = base::Weak<SideNode>(this)] {
                 if (SideNode* piece = node.peek(); piece != nullptr && !piece->disposed()) {
                     piece->setTouchable(true);
                 }
             });
}

void SideNode::dragIn(const shared::Drag& drag)
{
    setTouchable(false);
    // Set as the slide starts, so `dragged` is already true while the piece is still moving.
    _dragged = true;
    drag.fly(*this, {0, 0}, {.seconds = kInSeconds});
}

}  // namespace units::unit8::activity
