#pragma once

#include <memory>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit7/puzzle/PieceShape.h"
#include "velbric/display/Geometry.h"

namespace render {
class Bitmap;
class Texture;
}  // namespace render
namespace velbric::core {
class Node;
class NodeGroup;
class TouchEvent;
}  // namespace velbric::core

namespace units::unit7::puzzle {

class Puzzle;
class RoomShow;

/// One board of the puzzle, from its start to back or home: the room picture, the board, the
/// pieces cut from the picture at their start places round it, the piece under the finger, the
/// pieces locked in their cells, and, once the last is in, the room coming alive (`RoomShow`).
/// Made by the puzzle's flow when a level is picked, and dropped by it.
class Board : public shared::game::Level {
public:
    /// The board's top left on the stage, and how close a piece must be dropped to its cell.
    static constexpr velbric::display::Point kOrigin{212, 159};
    static constexpr float kSnapDistance = 50;
    /// Design units a second at which a dropped piece slides into its cell.
    static constexpr float kSnapSpeed = 150;
    static constexpr double kMusicVolume = 0.2;

    Board(Puzzle& puzzle, int level);
    ~Board() override;

    /// A touch on a piece or on a talking spot of the finished room.
    void touch(velbric::core::TouchEvent& event);

    // What the tests read.
    [[nodiscard]] const Grid& grid() const { return _grid; }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& pieces() const { return _pieces; }
    /// Where piece `p`'s centre lies when it is in place, on the stage.
    [[nodiscard]] velbric::display::Point cell(int p) const;
    [[nodiscard]] int placed() const { return _placed; }
    [[nodiscard]] RoomShow* show() const { return _show.get(); }

    /// The start places of the pieces' centres round the board, level 1 first.
    [[nodiscard]] static std::vector<velbric::display::Point> startPlaces(int level);

private:
    void cutPieces(const render::Bitmap& picture);
    void drag(velbric::core::TouchEvent& event);
    void dropped(velbric::core::Node& piece);
    void locked(velbric::core::Node& piece);

    Puzzle& _puzzle;
    int _level;
    Grid _grid;
    base::Ref<render::Bitmap> _picture;  // 600 x 450, kept for the finished room.
    base::Ref<velbric::core::NodeGroup> _board;
    std::vector<base::Ref<velbric::core::NodeGroup>> _pieces;
    int _placed = 0;
    shared::Drag _drag;
    base::Ref<RoomShow> _show;
};

}  // namespace units::unit7::puzzle
