/*
 * Plays the kicking challenge by swiping the ball. On level 1, without a visible keeper, it tells
 * apart a swipe too short to be a shot, a shot that misses and a goal; on level 3 it samples the
 * keeper's walk between the posts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/kicking/Kicking.h"

namespace {

using units::unit1::game::kicking::Kicking;

class KickingPlay : public board_testing::ChallengeStage<Kicking> {
protected:
    // Swipes from the ball to the point (x, y). The base class must be named, because this
    // two-argument version hides the one it calls.
    void swipe(float x, float y) { ChallengeStage::swipe(challenge->ball(), x, y, Kicking::kFlightSeconds); }
};

TEST_F(KickingPlay, SwipesTowardsTheGoalScoreAndThoseWideOfThePostsOrTooShortDoNot)
{
    open(1, "kicking");
    EXPECT_FALSE(challenge->keeper().visible());
    swipe(challenge->ball().x() + 5, challenge->ball().y() - 10);  // Too short: no kick.
    EXPECT_EQ(challenge->shots(), 0);
    swipe(challenge->ball().x() + 300, challenge->ball().y() - 100);  // Far wide of the right post.
    EXPECT_EQ(challenge->shots(), 1);
    EXPECT_EQ(challenge->goals(), 0);
    for (int i = 0; i < 3; ++i) {
        // The targets lie 20 left of the ball, straight ahead and 20 right of it; the height 350
        // is absolute.
        swipe(challenge->ball().x() - 20 + 20 * static_cast<float>(i), 350);
        if (i == 1) {
            shot("kicking_two_goals");
        }
    }
    EXPECT_EQ(challenge->goals(), 3);
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

TEST_F(KickingPlay, TheKeeperWalksTheGoalFromPostToPostOnTheHigherLevels)
{
    open(3, "kicking");
    EXPECT_TRUE(challenge->keeper().visible());
    const float x0 = challenge->keeper().x();
    run(0.5);
    EXPECT_NE(challenge->keeper().x(), x0);
    shot("kicking_keeper");
    float least = challenge->keeper().x();
    float most = least;
    for (int i = 0; i < 40; ++i) {
        run(0.1);
        least = std::min(least, challenge->keeper().x());
        most = std::max(most, challenge->keeper().x());
    }
    // The keeper turns its reach short of the posts. Positions are sampled every 0.1 seconds over
    // 4 seconds, so the exact turning point can be missed, hence the tolerance of 8.
    EXPECT_NEAR(least, Kicking::kLeftPost + Kicking::kKeeperReach, 8);
    EXPECT_NEAR(most, Kicking::kRightPost - Kicking::kKeeperReach, 8);
}

}  // namespace
