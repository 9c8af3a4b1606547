#pragma once

#include "units/unit8/game2/GameDataLayouts.h"
#include "units/unit8/game2/PieceLayer.h"

namespace units::unit8::game2 {

/// Level 3's falling shapes: the shapes of many corners beside their look-alikes, and triangles of every build. Made by
/// the scene file's game layout.
class Piece_Level_3 : public PieceLayer<gamedata_layouts::layout_S_game_S_objects_level_3> {
    VELBRIC_NODE(Piece_Level_3, "units.unit8.game2::Piece_Level_3")
public:
    Piece_Level_3() = default;

protected:
    [[nodiscard]] std::span<const PieceRound> rounds() const override { return levelRounds(3); }
};

}  // namespace units::unit8::game2
