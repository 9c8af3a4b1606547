#pragma once

#include "units/shared/boardgame/BoardRow.h"

namespace units::unit12::game {

/// Unit 12's row of the board game: the cannon and the two rides. A ride whose scene is not in
/// the program yet has no maker, and the row is not playable until it has.
extern const shared::boardgame::BoardRow kBoardRow;

}  // namespace units::unit12::game
