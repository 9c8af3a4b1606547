#include "units/unit12/game/BoardRow.h"

namespace units::unit12::game {

namespace {

using shared::boardgame::Draw;
using shared::boardgame::Plan;

Plan plan(int level, const Draw& /*draw*/)
{
    return shared::boardgame::ridesPlan(level);
}

}  // namespace

// The tile sequence's states: cannon 0, number coaster 1, water slide 2, finish 3.
const shared::boardgame::BoardRow kBoardRow{
    .unit = 12,
    .plan = &plan,
    //         Identify Climbing Crawling Hopping Kicking Swimming Tossing Cannon Coaster Slide Finish
    .tileState = {-1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 3},
};

}  // namespace units::unit12::game
