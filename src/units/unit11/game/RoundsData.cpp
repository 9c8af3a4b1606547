#include "units/unit11/game/RoundsData.h"

#include <array>
#include <numeric>

namespace units::unit11::game {

namespace {

using Group = std::vector<int>;

// Level 1 sums 2 to 5 on one to two stacks; levels 2 and 3 sums 5 to 10 on two to three.
const std::array<std::array<Group, RoundsData::kRounds>, 3> kTable{{
    {{{2}, {1, 3}, {3}, {1, 3}, {3, 2}, {2, 3}, {1, 1}, {2, 1}}},
    {{{3, 3}, {3, 2}, {3, 3, 1}, {3, 3, 2}, {3, 3}, {3, 3, 3}, {3, 3, 4}, {3, 3, 1}}},
    {{{3, 3}, {3, 3, 4}, {3, 3, 3}, {3, 3, 2}, {3, 3, 1}, {3, 3, 2}, {3, 3, 4}, {3, 3, 3}}},
}};

}  // namespace

std::vector<int> RoundsData::fillData(unsigned level, unsigned round)
{
    if (level < 1 || level > kTable.size() || round < 1 || round > kRounds) {
        return {};
    }
    return kTable.at(level - 1).at(round - 1);
}

int RoundsData::sum(const std::vector<int>& group)
{
    return std::accumulate(group.begin(), group.end(), 0);
}

}  // namespace units::unit11::game
