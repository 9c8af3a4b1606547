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

}  // namespace units::shared::boardgame
