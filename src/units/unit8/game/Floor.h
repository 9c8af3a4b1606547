#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/Ref.h"
#include "units/unit8/game/GameDataLayouts.h"
#include "units/unit8/game/Grid.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace velbric::assets {
class SequenceEvent;
}
namespace velbric::core {
class Node;
class TouchEvent;
}  // namespace velbric::core

namespace units::unit8::game {

using gamedata_layouts::layout_S_game;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

class Game;

/// A floor of the building: the three reference shapes and the nine window shapes, the drags
/// that swap two shapes, the check of the rows, and the floor's end: the friends cheering in the
/// middle windows with balloons, the bonus in which the child pops the shapes, and the windows
/// closing. The shape in window i is tagged "i" (a swap exchanges tags); a window's area is
/// marked "splash" once it has closed. Owned by the game; it works on the level's stage.
class Floor {
public:
    /// Seconds of a shape's move into a window.
    static constexpr double kSwapSeconds = 0.3;
    /// Seconds from a drop to the check of the rows.
    static constexpr double kCheckAfter = 0.2;

    explicit Floor(Game& game) : _game(game) {}

    /// Deals the floor: the tutorial's grid while the tutorial runs, else the round's references
    /// and a shuffle of three shapes of each in which no row starts sorted.
    void deal();
    void touch(velbric::core::TouchEvent& event);
    /// The check that follows a drop: the rows newly sorted, or in the tutorial its test.
    void check();
    /// A friend's cheer in a window or a window's closing has finished; whether it was one.
    bool sequenceEvent(const velbric::assets::SequenceEvent& event);
    /// The bonus is over: the shapes still shown pop, and every window closes.
    void finishSplashMode();

    /// The shape in window `cell` (tagged with its number), or the reference of row r for
    /// "reference" + r; none when not dealt.
    [[nodiscard]] base::Ref<AnimationNode> shape(const std::string& tag) const;
    [[nodiscard]] base::Ref<AnimationNode> cell(int cell) const { return shape(std::to_string(cell)); }
    /// The area of window `cell` (0 to 8) or of reference place `cell` - 9 (9 to 11).
    [[nodiscard]] base::Ref<velbric::core::Node> area(int cell) const;
    /// The middle of a window's (or a reference place's) area, in the game layout.
    [[nodiscard]] velbric::display::Point centre(int cell) const;
    [[nodiscard]] static int referenceArea(int row) { return grid::kCells + row; }
    /// The kinds that stand in the windows now, and the rows' reference kinds.
    [[nodiscard]] grid::Kinds kinds() const;
    /// Moves `node` to the middle of window `cell` in 0.3 s with a back ease-out; `done` after.
    void moveTo(velbric::core::Node& node, int cell, std::function<void()> done = {});
    /// The nine window shapes take touches, or not.
    void setCellsTouchable(bool touchable);

private:
    void dealRound();
    void drop(AnimationNode& shape);
    void rowSorted(int row);
    void showCharacters();
    void upBalloon(velbric::core::Node& balloon);
    void activateSplashMode();
    void pop(AnimationNode& shape, bool count);
    void closeWindow(int cell);
    [[nodiscard]] int cellOf(const velbric::core::Node& shape) const;

    Game& _game;
    /// Which round-end line comes next.
    unsigned _ale = 0;
    bool _aleDrawn = false;
};

}  // namespace units::unit8::game
