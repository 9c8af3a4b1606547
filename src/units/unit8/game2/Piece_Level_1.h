#pragma once

#include "units/unit8/game2/GameDataLayouts.h"
#include "units/unit8/game2/PieceLayer.h"

namespace units::unit8::game2 {

/// Level 1's falling shapes: circles, triangles and squares, bigger ones at the end. Made by the scene file's game
/// layout.
class Piece_Level_1 : public PieceLayer<gamedata_layouts::layout_S_game_S_objects_level_1> {
    VELBRIC_NODE(Piece_Level_1, "units.unit8.game2::Piece_Level_1")
public:
    Piece_Level_1() = default;

protected:
    [[nodiscard]] std::span<const PieceRound> rounds() const override { return levelRounds(1); }
    [[nodiscard]] bool cutsVoice() const override { return true; }
};

}  // namespace units::unit8::game2
