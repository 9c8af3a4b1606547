#pragma once

#include "units/shared/boardgame/BoardRow.h"

namespace units::unit1::game {

/// Unit 1's row of the board game: the identify question and the six movement games.
extern const shared::boardgame::BoardRow kBoardRow;

}  // namespace units::unit1::game
