#pragma once

#include <array>

namespace units::unit11::game2 {

/// The whack-a-number's levels: how many numerals pop at once, and each round's numeral to catch
/// and its stars. The times of a pop are the same in every level.
struct Round {
    int target = 0;  ///< The numeral on the board, 0 to 10.
    int stars = 3;   ///< Right taps that win the round, 3 to 5.
};

struct LevelRounds {
    int perWave = 1;  ///< Numerals that pop together.
    std::array<Round, 6> rounds;
};

inline constexpr int kRounds = 6;
/// Seconds a numeral stays up, and a hole waits before it pops.
inline constexpr double kStayUp = 1;
inline constexpr double kStayHidden = 1;

inline constexpr std::array kLevels{
    LevelRounds{.perWave = 1, .rounds = {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}}},
    LevelRounds{.perWave = 2, .rounds = {{{5, 3}, {6, 3}, {10, 3}, {7, 3}, {9, 4}, {8, 5}}}},
    LevelRounds{.perWave = 3, .rounds = {{{0, 5}, {10, 5}, {3, 5}, {9, 5}, {7, 5}, {5, 5}}}},
};

/// Level `level` (1 to 3).
[[nodiscard]] constexpr const LevelRounds& levelRounds(int level)
{
    return kLevels.at(static_cast<std::size_t>(level < 1 ? 0 : level > 3 ? 2 : level - 1));
}

}  // namespace units::unit11::game2
