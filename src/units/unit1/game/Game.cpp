/*
 * Ties the shared board game to unit 1's row.
 */
#include "units/unit1/game/Game.h"

#include "units/unit1/game/BoardRow.h"

namespace units::unit1::game {

Game::Game() : BoardGame(kBoardRow) {}

}  // namespace units::unit1::game
