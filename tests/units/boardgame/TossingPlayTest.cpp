/*
 * Throws the bag at the basket by swipes: on level 2 a miss and four catches lead to two trophies
 * on the board's link, and on level 3 the basket's own movement is watched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/tossing/Tossing.h"

namespace {

using units::unit1::game::tossing::Tossing;

class TossingPlay : public board_testing::ChallengeStage<Tossing> {
protected:
    // Hides the stage's general swipe, fixing the bag as the node and the flight time as the wait.
    void swipe(float x, float y) { ChallengeStage::swipe(challenge->bag(), x, y, Tossing::kFlightSeconds); }
};

TEST_F(TossingPlay, ATeddyThatComesDownInsideTheRimCountsAndOneBesideTheBasketDoesNot)
{
    open(2, "tossing");
    const float middle = challenge->basket().x();
    swipe(middle + 200, 400);  // Far to the right of the basket.
    EXPECT_EQ(challenge->throws(), 1);
    EXPECT_EQ(challenge->caught(), 0);
    for (int i = 0; i < 4; ++i) {
        // The four throws land at -15, -5, 5 and 15 from the middle read at the start.
        swipe(middle - 15 + 10 * static_cast<float>(i), 400);
        if (i == 1) {
            shot("tossing_two_in");
        }
    }
    EXPECT_EQ(challenge->caught(), 4);
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

TEST_F(TossingPlay, OnLevelThreeTheBasketSlidesAlongTheFence)
{
    open(3, "tossing");
    float least = challenge->basket().x();
    float most = least;
    // Samples the position every 0.1 s for 6 s, keeping both extremes.
    for (int i = 0; i < 60; ++i) {
        run(0.1);
        least = std::min(least, challenge->basket().x());
        most = std::max(most, challenge->basket().x());
    }
    shot("tossing_sliding");
    EXPECT_LT(least, 260);
    EXPECT_GT(most, 760);
}

}  // namespace
