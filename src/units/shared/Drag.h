#pragma once

#include <functional>
#include <optional>
#include <span>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"

namespace velbric::core {
class Node;
class Touch;
}  // namespace velbric::core

namespace units::shared {

/// How a carried node moves with the finger.
enum class Follow {
    /// By each step the finger makes, from wherever the node was when it was picked up.
    ByStep,
    /// To the finger, keeping the offset from it that the node had when it was picked up.
    AtFinger,
    /// With the middle of its bounds under the finger.
    Centred,
    /// Hanging above the finger: the middle of its bounds' bottom edge at the finger, so that the
    /// child sees the whole of what is carried.
    Hanging,
};

/// What comes to the front as a node is picked up.
enum class Raise {
    /// The node, in its group, for good.
    Node,
    /// The node's group, in the group that holds it, until the drag ends; the node keeps its
    /// place among its siblings (a picture that is one of several kept in order).
    Group,
};

/// What counts as landing on a target: the point inside the target's bounds, or on a solid
/// pixel of its picture (the atlas mask; a picture without one counts by its bounds). A mask
/// takes only a target that is visible and touchable, as a touch would.
enum class By { Bounds, Mask };

/// How long a flight takes: `seconds`, or when that is 0 the time it needs at `speed` design
/// units a second.
struct Pace {
    double seconds = 0;
    double speed = 0;
};

/// One finger carrying one node of an activity: the press that may turn into a drag, the pick-up,
/// the node following the finger, the test of what it was dropped on, and the flights that end a
/// drag (back to where it was picked up, into a target, or away). It decides nothing: the
/// activity says what is carried, where it may go and what a drop means.
///
/// Points are in the coordinates of `space`, the node the activity works in (its scene, or a
/// layer over the whole stage): design units, whatever the screen. The activity owns the drag
/// and the nodes; the flights' end actions run only while `owner` stands.
///
///     drag.pickUp(picture, touch, Follow::AtFinger);     // touch began
///     drag.follow(touch);                                 // touch moved
///     drag.release();                                     // touch ended
///     if (!drag.lands({picture->x(), picture->y()}, *slot, By::Mask)) {
///         drag.glideBack({.seconds = 0.3});
///     }
class Drag {
public:
    Drag(const base::Object& owner, velbric::core::Node& space);

    /// Notes where `touch` is: a press that becomes a drag once the finger moves far enough.
    void press(const velbric::core::Touch& touch);
    [[nodiscard]] bool pressed() const { return _pressed; }
    void forgetPress() { _pressed = false; }
    /// Whether the finger lies more than `distance` from the press; false without a press.
    [[nodiscard]] bool pulled(const velbric::core::Touch& touch, float distance) const;

    /// Starts carrying `node`, which is on stage: it (or its group, as `raise` says) comes to the
    /// front, and its position is kept as its home for `glideBack`.
    void pickUp(const base::Ref<velbric::core::Node>& node, const velbric::core::Touch& touch,
                Follow follow = Follow::ByStep, Raise raise = Raise::Node);
    /// What is carried; none between drags.
    [[nodiscard]] velbric::core::Node* node() const { return _node.get(); }
    /// Where the node of the last pick-up stood then, in its group's coordinates.
    [[nodiscard]] velbric::display::Point home() const { return _home; }
    /// Moves the carried node with `touch` and returns the step the finger made.
    velbric::display::Point follow(const velbric::core::Touch& touch);
    /// Shifts the carried node back inside `area` where it crosses an edge (the left and top
    /// edges first), and returns its bounds as they were before the shift.
    velbric::display::Rectangle keepInside(const velbric::display::Rectangle& area);
    /// Ends the drag where the node stands and hands it back; a group raised for the drag goes
    /// back to its place.
    base::Ref<velbric::core::Node> release();

    /// Whether `point` lands on `target`.
    [[nodiscard]] bool lands(velbric::display::Point point, const velbric::core::Node& target, By by) const;
    /// The first of `targets` that `point` lands on, or none.
    [[nodiscard]] velbric::core::Node* landsOn(velbric::display::Point point,
                                               std::span<const base::Ref<velbric::core::Node>> targets, By by) const;
    /// The first of `areas` that `carried` overlaps with some area (rectangles that only share
    /// an edge do not), for a dropped node that may lie over several targets at once; none when
    /// it overlaps none. Both in the same coordinates.
    [[nodiscard]] static std::optional<std::size_t> landsOn(const velbric::display::Rectangle& carried,
                                                            std::span<const velbric::display::Rectangle> areas);
    /// `point` in the coordinates of `node`.
    [[nodiscard]] velbric::display::Point localTo(const velbric::core::Node& node, velbric::display::Point point) const;

    /// Flies `node` in a straight line to `to` (in its group's coordinates) on its own animator,
    /// which is cleared first; with `fade` it fades out on the way. `done` runs at the end.
    void fly(velbric::core::Node& node, velbric::display::Point to, Pace pace, bool fade = false,
             std::function<void()> done = {}) const;
    /// Flies the node of the last pick-up back home; nothing when it has gone.
    void glideBack(Pace pace, std::function<void()> done = {}) const;

private:
    [[nodiscard]] velbric::display::Point finger(const velbric::core::Touch& touch) const;
    void putBackRaised();

    const base::Object& _owner;
    velbric::core::Node& _space;
    base::Ref<velbric::core::Node> _node;
    base::Weak<velbric::core::Node> _last;
    base::Weak<velbric::core::Node> _raised;
    int _raisedFrom = 0;
    Follow _follow = Follow::ByStep;
    velbric::display::Point _offset{};
    velbric::display::Point _home{};
    velbric::display::Point _press{};
    bool _pressed = false;
};

}  // namespace units::shared
