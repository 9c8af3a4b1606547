/*
 * Turns a challenge into the tile picture and the scene maker its unit uses, by taking the enum
 * value as index into two parallel tables. A gap in a table throws at the lookup, so a caller
 * never receives -1 or a null maker.
 */
#include "units/shared/boardgame/BoardRow.h"

#include <string>

#include "base/Error.h"

namespace units::shared::boardgame {

std::int32_t BoardRow::stateOf(Challenge challenge) const
{
    const std::int32_t state = tileState.at(static_cast<std::size_t>(challenge));
    if (state < 0) {
        throw base::RangeError("BoardRow.stateOf()", "No such challenge on this board",
                               std::to_string(static_cast<int>(challenge)));
    }
    return state;
}

ChallengeMaker BoardRow::makerOf(Challenge challenge) const
{
    const ChallengeMaker maker = challenges.at(static_cast<std::size_t>(challenge));
    if (maker == nullptr) {
        throw base::RangeError("BoardRow.makerOf()", "No scene for this challenge",
                               std::to_string(static_cast<int>(challenge)));
    }
    return maker;
}

bool BoardRow::playable() const
{
    // Stops before the last slot, Finish, which needs no maker. A slot with state -1 may lack one
    // too.
    for (std::size_t i = 0; i + 1 < kChallenges; ++i) {
        if (tileState.at(i) >= 0 && challenges.at(i) == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace units::shared::boardgame
