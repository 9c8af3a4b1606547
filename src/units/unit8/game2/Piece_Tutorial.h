#pragma once

#include "units/unit8/game2/GameDataLayouts.h"
#include "units/unit8/game2/PieceLayer.h"

namespace units::unit8::game2 {

/// The tutorial's practice squares. Made by the scene file, inside the tutorial's tree.
class Piece_Tutorial : public PieceLayer<gamedata_layouts::layout_S_game_S_tutorial_S_objects_tutorial> {
    VELBRIC_NODE(Piece_Tutorial, "units.unit8.game2::Piece_Tutorial")
public:
    Piece_Tutorial() = default;

protected:
    [[nodiscard]] std::span<const PieceRound> rounds() const override { return tutorialRounds(); }
};

}  // namespace units::unit8::game2
