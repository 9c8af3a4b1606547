#pragma once

#include <cstdint>

#include "units/unit8/activity/Side.h"
#include "velbric/ui/AnimationNode.h"

namespace units::shared {
class Drag;
}

namespace units::unit8::activity {

/// The piece of one side that breaks out of the traced shape and is dragged back: a copy of the
/// side's picture tinted with the shape's colour, whose home is (0, 0) in the shape's sides group,
/// where it lies on its side. Made afresh each time a shape is chosen; owned by the sides group.
class SideNode : public velbric::ui::AnimationNode {
    VELBRIC_NODE(SideNode, "units.unit8.activity::SideNode")
public:
    /// Units a piece breaks out by, along its side's outward normal.
    static constexpr double kBreakOut = 70;
    /// Seconds of the slide out and of the one home.
    static constexpr double kOutSeconds = 0.25;
    static constexpr double kInSeconds = 0.1;

    SideNode() = default;
    SideNode(const Side& side, int index, std::uint32_t color);

    [[nodiscard]] int index() const { return _index; }
    /// Throws for a piece made without a side.
    [[nodiscard]] const Side& side() const;
    /// The broken-out place: 70 units outward, since the vertices run clockwise on screen.
    [[nodiscard]] std::int32_t dragX() const { return _dragX; }
    [[nodiscard]] std::int32_t dragY() const { return _dragY; }
    /// Put back; never cleared, as a new piece is made for each shape.
    [[nodiscard]] bool dragged() const { return _dragged; }

    /// Slides from where it stands to its broken-out place, untouchable on the way.
    void dragOut(const shared::Drag& drag);
    /// Slides home for good: untouchable from now on.
    void dragIn(const shared::Drag& drag);

private:
    const Side* _side = nullptr;
    int _index = -1;
    std::int32_t _dragX = 0;
    std::int32_t _dragY = 0;
    bool _dragged = false;
};

}  // namespace units::unit8::activity
