/*
 * Builds the board game on unit 12's own row, `kBoardRow`.
 */
#include "units/unit12/game/Game.h"

#include "units/unit12/game/BoardRow.h"

namespace units::unit12::game {

Game::Game() : BoardGame(kBoardRow) {}

}  // namespace units::unit12::game
