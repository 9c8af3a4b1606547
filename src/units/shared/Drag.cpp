/*
 * Carries a node with a finger from the press to the drop and flies it on afterwards. pickUp()
 * records the node's home, its offset and the way it follows, follow() moves it with the touch,
 * and release() gives it up. A weak reference and the home outlive the release, so glideBack() can
 * still return the node. Positions are in the coordinates of the node's parent, while the points
 * of the landing tests are in those of `_space` and are converted for each target.
 */
#include "units/shared/Drag.h"

#include <cmath>
#include <utility>

#include "base/Error.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"

namespace units::shared {

using velbric::core::Node;
using velbric::display::Point;
using velbric::display::Rectangle;

Drag::Drag(const base::Object& owner, Node& space) : _owner(owner), _space(space) {}

Point Drag::finger(const velbric::core::Touch& touch) const
{
    return touch.getLocation(_space);
}

void Drag::press(const velbric::core::Touch& touch)
{
    _press = finger(touch);
    _pressed = true;
}

bool Drag::pulled(const velbric::core::Touch& touch, float distance) const
{
    if (!_pressed) {
        return false;
    }
    const Point at = finger(touch);
    return std::hypot(at.x - _press.x, at.y - _press.y) > distance;
}

void Drag::pickUp(const base::Ref<Node>& node, const velbric::core::Touch& touch, Follow follow, Raise raise)
{
    // Both checks come before any change, so a refused pick-up leaves the current drag as it was.
    if (!node || node->parent() == nullptr) {
        throw base::ArgumentError("Drag.pickUp()", "the node must stand in a group");
    }
    if (raise == Raise::Group && node->parent()->parent() == nullptr) {
        throw base::ArgumentError("Drag.pickUp()", "the node's group must stand in a group");
    }
    // A pick-up without a release() in between still returns the earlier group, before `_raised`
    // and `_raisedFrom` are overwritten.
    putBackRaised();
    _node = node;
    _last = node.get();
    _follow = follow;
    _home = {node->x(), node->y()};
    const Point at = touch.getLocation(*node->parent());
    // With the node at (100, 50) and the finger at (120, 80) the offset is (-20, -30); a finger at
    // (130, 80) then puts the node at (110, 50).
    _offset = {node->x() - at.x, node->y() - at.y};
    if (raise == Raise::Node) {
        node->toFront();
        return;
    }
    velbric::core::NodeGroup& group = *node->parent();
    velbric::core::NodeGroup& holder = *group.parent();
    _raised = &group;
    // Read before the move, which changes it: of 5 children, a group at index 1 goes to 4 and
    // needs the 1 to get back.
    _raisedFrom = holder.getNodeIndex(group);
    holder.setNodeIndex(group, holder.nodeCount() - 1);
}

void Drag::putBackRaised()
{
    Node* group = _raised.peek();
    // Forgotten first, so a second call does nothing. A group that has gone or left its parent in
    // the meantime is not moved.
    _raised.reset();
    if (group != nullptr && group->parent() != nullptr) {
        group->parent()->setNodeIndex(*group, _raisedFrom);
    }
}

Point Drag::follow(const velbric::core::Touch& touch)
{
    if (!_node || _node->parent() == nullptr) {
        return {};
    }
    Node& node = *_node;
    const Node& group = *node.parent();
    const Point step = touch.getMovement(group);
    if (_follow == Follow::ByStep) {
        node.setPosition(node.x() + step.x, node.y() + step.y);
    } else if (_follow == Follow::Centred || _follow == Follow::Hanging) {
        const Point at = touch.getLocation(group);
        const Rectangle b = node.getBounds(&group);
        const double below = _follow == Follow::Hanging ? b.height : b.height / 2;
        // Moves the node by the distance from its bounds' middle to the finger, wherever its
        // origin lies. With the node at x 100, bounds from 80 to 140 and the finger at 150, x
        // becomes 140 and the middle 150.
        node.setPosition(at.x - b.x - b.width / 2 + node.x(), at.y - b.y - below + node.y());
    } else {
        const Point at = touch.getLocation(group);
        node.setPosition(at.x + _offset.x, at.y + _offset.y);
    }
    return step;
}

Rectangle Drag::keepInside(const Rectangle& area)
{
    if (!_node) {
        return {};
    }
    Node& node = *_node;
    // Measured once: the caller judges the place from where the finger took the node.
    const Rectangle b = node.getBounds(&_space);
    // A node that crosses both opposite edges is moved only by the left or top one.
    if (b.x < area.x) {
        node.setX(node.x() + (area.x - b.x));
    } else if (b.right() >= area.right()) {
        node.setX(node.x() - (b.right() - area.right()));
    }
    if (b.y < area.y) {
        node.setY(node.y() + (area.y - b.y));
    } else if (b.bottom() >= area.bottom()) {
        node.setY(node.y() - (b.bottom() - area.bottom()));
    }
    return b;
}

base::Ref<Node> Drag::release()
{
    putBackRaised();
    return std::exchange(_node, nullptr);
}

Point Drag::localTo(const Node& node, Point point) const
{
    return node.globalToLocal(_space.localToGlobal(point));
}

bool Drag::lands(Point point, const Node& target, By by) const
{
    if (!target.onStage()) {
        return false;
    }
    const Point local = localTo(target, point);
    if (by == By::Mask) {
        return target.hitTest(local) != nullptr;
    }
    // The bounds are the target's own, in its own coordinates, so a turned or scaled target is
    // tested by its true shape and not by a box around it.
    return target.getBounds(&target).contains(local);
}

Node* Drag::landsOn(Point point, std::span<const base::Ref<Node>> targets, By by) const
{
    for (const auto& target : targets) {
        // Null entries are skipped, and where targets overlap their order decides.
        if (target && lands(point, *target, by)) {
            return target.get();
        }
    }
    return nullptr;
}

std::optional<std::size_t> Drag::landsOn(const Rectangle& carried, std::span<const Rectangle> areas)
{
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Rectangle& b = areas[i];
        // An empty rectangle lying inside the other would pass the four comparisons, hence the two
        // extra tests.
        if (carried.x < b.right() && b.x < carried.right() && carried.y < b.bottom() && b.y < carried.bottom() &&
            !carried.empty() && !b.empty()) {
            return i;
        }
    }
    return std::nullopt;
}

void Drag::fly(Node& node, Point to, Pace pace, bool fade, std::function<void()> done) const
{
    velbric::core::NodeAnimator& flight = node.animator();
    flight.reset();
    if (pace.seconds > 0) {
        flight.x().addKeyframe(0, node.x());
        flight.y().addKeyframe(0, node.y());
        flight.x().addKeyframe(pace.seconds, to.x);
        flight.y().addKeyframe(pace.seconds, to.y);
    } else {
        flight.moveTo(to.x, to.y, pace.speed);
    }
    if (fade) {
        // Comes after the movement keys, because the fade takes its length from the duration they
        // give.
        flight.fadeOut(0, flight.duration());
    }
    if (done) {
        flight.addFinishScript(&_owner, std::move(done));
    }
    flight.play();
}

void Drag::glideBack(Pace pace, std::function<void()> done) const
{
    // When the node has gone or is disposed, `done` is dropped without being called.
    if (Node* node = _last.peek(); node != nullptr && !node->disposed()) {
        fly(*node, _home, pace, false, std::move(done));
    }
}

}  // namespace units::shared
