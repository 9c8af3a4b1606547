#pragma once

#include "units/shared/boardgame/BoardGame.h"

namespace units::unit12::game {

/// Unit 12's board game at the fair: the cannon, the number coaster and the water slide on the
/// tiles, prize tickets for trophies, and the prize machine at the end (its row, `kBoardRow`).
class Game : public shared::boardgame::BoardGame {
    VELBRIC_NODE(Game, "units.unit12.game::Game")
public:
    Game();
    /// The same game on another row of unit 12 (a row whose rides stand in for the real ones).
    explicit Game(const shared::boardgame::BoardRow& row) : BoardGame(row) {}
};

}  // namespace units::unit12::game
