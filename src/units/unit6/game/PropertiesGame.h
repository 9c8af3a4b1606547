#pragma once

#include <cstdint>

#include "units/unit6/common/Kit.h"

namespace units::unit6::game {

/// The tunable constants of unit 6's quiz: the hits that end level 1 and the clock's seconds of
/// level 2, level 3 and the two-player game. The declared defaults are the values in force; the
/// tuning panel that changes them opens only in a debug build's level selection. Owned by the
/// quiz scene for its whole life.
class PropertiesGame : public common::Properties {
public:
    std::int32_t _max_score_in_level_1 = 25;
    std::int32_t _seconds_level_2 = 120;
    std::int32_t _seconds_level_3 = 90;
    std::int32_t _seconds_level_4 = 120;

    PropertiesGame();

    // The accessors keep the game's own names for its tunables.
    // NOLINTBEGIN(readability-identifier-naming)
    [[nodiscard]] std::int32_t max_score_level_1() const { return _max_score_in_level_1; }
    /// The clock of level 2 (level 3 has its own).
    [[nodiscard]] std::int32_t timer_level_2_and_3() const { return _seconds_level_2; }
    [[nodiscard]] std::int32_t seconds_level_3() const { return _seconds_level_3; }
    /// The clock of the two-player game.
    [[nodiscard]] std::int32_t seconds_level_4() const { return _seconds_level_4; }
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace units::unit6::game
