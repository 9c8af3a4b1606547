/*
 * Keeps the count of rounds won and errors made against a level's limits and answers each change
 * with the step that follows; whether it is won or lost is worked out from the counts at each
 * call.
 */
#include "units/shared/game/Rounds.h"

#include <algorithm>

namespace units::shared::game {

void Rounds::start(Level level)
{
    setLevel(level);
    _won = 0;
    _errors = 0;
}

void Rounds::setLevel(Level level)
{
    _level = {.rounds = std::max(level.rounds, 0), .errorLimit = std::max(level.errorLimit, 0)};
}

Rounds::Step Rounds::win()
{
    if (won()) {
        return Step::Won;
    }
    ++_won;
    return won() ? Step::Won : Step::NextRound;
}

Rounds::Step Rounds::error()
{
    ++_errors;
    return lost() ? Step::Lost : Step::Play;
}

bool Rounds::back()
{
    if (_won == 0) {
        return false;
    }
    // The minimum matters after `setLevel` lowers the rounds: with 5 won and 3 now asked for, one
    // step back gives 2, and the level is open again.
    _won = std::min(_won, _level.rounds) - 1;
    return true;
}

int Rounds::errorsLeft() const
{
    return _level.errorLimit == 0 ? -1 : std::max(_level.errorLimit - _errors, 0);
}

Rounds::Result Rounds::result() const
{
    return {.won = won(),
            .lost = lost(),
            .roundsWon = std::min(_won, _level.rounds),
            .rounds = _level.rounds,
            .errors = _errors};
}

}  // namespace units::shared::game
