/*
 * Picks the next turn from the players' tiles and the turn counter, which it advances in place
 * unless the final walk is due.
 */
#include "units/shared/boardgame/TurnCycle.h"

namespace units::shared::boardgame {

TurnStep nextTurn(Config& config)
{
    bool allThere = true;
    for (int i = 1; i <= config.players; ++i) {
        allThere = allThere && config.at(i).tile >= 6;
    }
    if (allThere) {
        return {.kind = TurnStep::Kind::FinalWalk, .player = 0, .newCycle = true};
    }
    bool cycle = false;
    // With two players, turn 1 becomes 2, then 2 wraps to 1 and starts a cycle.
    if (config.turn < config.players) {
        ++config.turn;
    } else {
        config.turn = 1;
        cycle = true;
    }
    return {.kind = TurnStep::Kind::Walk, .player = config.turn, .newCycle = cycle};
}

}  // namespace units::shared::boardgame
