#pragma once

#include "units/unit8/game2/GameDataLayouts.h"
#include "units/unit8/game2/PieceLayer.h"

namespace units::unit8::game2 {

/// Level 2's falling shapes: new shapes and look-alikes, all of one colour in the last two rounds. Made by the scene
/// file's game layout.
class Piece_Level_2 : public PieceLayer<gamedata_layouts::layout_S_game_S_objects_level_2> {
    VELBRIC_NODE(Piece_Level_2, "units.unit8.game2::Piece_Level_2")
public:
    Piece_Level_2() = default;

protected:
    [[nodiscard]] std::span<const PieceRound> rounds() const override { return levelRounds(2); }
};

}  // namespace units::unit8::game2
