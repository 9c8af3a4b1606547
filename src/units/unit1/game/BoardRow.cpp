#include "units/unit1/game/BoardRow.h"

namespace units::unit1::game {

namespace {

using shared::boardgame::Draw;
using shared::boardgame::Plan;

Plan plan(int level, const Draw& draw)
{
    return shared::boardgame::movementPlan(level, draw);
}

}  // namespace

// The tile sequence's states: identify 0, the copy-me picture 1 (no tile takes it), swimming 2,
// climbing 3, crawling 4, kicking 5, hopping 6, tossing 7, finish 8.
const shared::boardgame::BoardRow kBoardRow{
    .unit = 1,
    .plan = &plan,
    //         Identify Climbing Crawling Hopping Kicking Swimming Tossing Cannon Coaster Slide Finish
    .tileState = {0, 3, 4, 6, 5, 2, 7, -1, -1, -1, 8},
    .clockX = 80,
    .clockY = 20,
    .offersSkip = true,
};

}  // namespace units::unit1::game
