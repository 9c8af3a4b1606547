#pragma once

#include "units/shared/boardgame/BoardGame.h"

namespace units::unit1::game {

/// Unit 1's board game: the identify question and the six movement games on the tiles, and the
/// winner's diploma at the end (its row, `kBoardRow`).
class Game : public shared::boardgame::BoardGame {
    VELBRIC_NODE(Game, "units.unit1.game::Game")
public:
    Game();
    /// The same game on another row of unit 1 (a row that draws its tiles from fixed numbers).
    explicit Game(const shared::boardgame::BoardRow& row) : BoardGame(row) {}
};

}  // namespace units::unit1::game
