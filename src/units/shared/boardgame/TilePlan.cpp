/*
 * Fills the seven tiles of a board, either from a fixed order for the level or from random draws.
 * Both ways reject levels outside 1 to 3 before anything else.
 */
#include "units/shared/boardgame/TilePlan.h"

#include <string>
#include <vector>

#include "base/Error.h"

namespace units::shared::boardgame {

namespace {

using C = Challenge;

// One row for each level, level 1 first.
constexpr std::array<std::array<Challenge, 3>, 3> kRideOrders{{
    {C::Coaster, C::Cannon, C::Slide},
    {C::Cannon, C::Slide, C::Coaster},
    {C::Slide, C::Cannon, C::Coaster},
}};

void checkLevel(std::string_view where, int level)
{
    if (level < 1 || level > 3) {
        throw base::RangeError(where, "No such level", std::to_string(level));
    }
}

}  // namespace

Plan ridesPlan(int level)
{
    checkLevel("ridesPlan()", level);
    const auto& order = kRideOrders[static_cast<std::size_t>(level - 1)];
    Plan plan;
    for (std::size_t i = 0; i < 6; ++i) {
        // The row is used twice: level 2 gives Cannon, Slide, Coaster and then the same again,
        // with only the first three marked as first visits.
        plan[i] = Tile{.challenge = order[i % 3], .firstVisit = i < 3};
    }
    plan[6] = Tile{};
    return plan;
}

Plan movementPlan(int level, const Draw& draw)
{
    checkLevel("movementPlan()", level);
    std::array<unsigned, 3> groups{1, 1, 1};
    if (level == 3) {
        for (unsigned& group : groups) {
            group = draw() < 0.5 ? 1 : 2;
        }
    }
    std::vector<Challenge> left{C::Climbing, C::Crawling, C::Hopping, C::Kicking, C::Swimming, C::Tossing};
    Plan plan;
    for (std::size_t i = 0; i < 3; ++i) {
        plan[2 * i] = Tile{.challenge = C::Identify, .group = groups[i]};
        // With six left, a draw of 0.5 picks index 3, Kicking. It is then erased, so no movement
        // comes twice.
        auto pick = static_cast<std::size_t>(draw() * static_cast<double>(left.size()));
        // Keeps the index in range should the product reach the size.
        pick = std::min(pick, left.size() - 1);
        plan[2 * i + 1] = Tile{.challenge = left[pick]};
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // A default tile is the finish.
    plan[6] = Tile{};
    return plan;
}

}  // namespace units::shared::boardgame
