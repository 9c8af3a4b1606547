#pragma once

#include <array>
#include <cstdint>

#include "units/shared/boardgame/TilePlan.h"

namespace units::shared::boardgame {

/// What differs between the board games of units 1 and 12, as plain data: how the tiles are
/// planned, which picture of the tile sequence shows each challenge, where the challenge clock
/// stands, and whether a challenge may be skipped. The rest of the board game is one design.
struct BoardRow {
    static constexpr std::size_t kChallenges = static_cast<std::size_t>(Challenge::Finish) + 1;

    int unit = 0;
    /// Tiles t1 to t7 for a level; `draw` gives the random numbers of a plan that draws.
    Plan (*plan)(int level, const Draw& draw) = nullptr;
    /// The state of the tile sequence for each challenge (by `Challenge`), -1 for one the unit
    /// has not.
    std::array<std::int32_t, kChallenges> tileState{};
    /// The clock's top-left corner, in design units, and its scale.
    float clockX = 20;
    float clockY = 20;
    float clockScale = 0.7F;
    /// Unit 1 asks before a challenge is skipped; unit 12's challenges have no skip.
    bool offersSkip = false;

    /// The tile state for `challenge`; throws for one this unit's board has not.
    [[nodiscard]] std::int32_t stateOf(Challenge challenge) const;
};

}  // namespace units::shared::boardgame
