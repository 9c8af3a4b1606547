#pragma once

#include <vector>

namespace units::unit11::game {

/// The jump game's round table: the stack heights of each level's eight groups, first stack
/// first. Plain data, made by the game at every level start.
class RoundsData {
public:
    static constexpr unsigned kRounds = 8;

    /// The group of `round` (1 to 8) of `level` (1 to 3); empty outside the table, which has no
    /// crates and adds up to 0.
    [[nodiscard]] static std::vector<int> fillData(unsigned level, unsigned round);
    /// The total number of crates of a group.
    [[nodiscard]] static int sum(const std::vector<int>& group);
};

}  // namespace units::unit11::game
