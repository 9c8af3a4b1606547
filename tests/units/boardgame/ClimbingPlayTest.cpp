/*
 * Plays the climbing challenge by tapping its holds, once to the top and once stopping low until
 * the time runs out. Trophies are read from the outcome first, then from the board once it is
 * current again.
 */
#include <gtest/gtest.h>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/climbing/Climbing.h"

namespace {

using units::unit1::game::climbing::Climbing;

class ClimbingPlay : public board_testing::ChallengeStage<Climbing> {
protected:
    void grab(int i)
    {
        // The index counts from 0, and at() throws if the level has no such hold.
        tapNode(*challenge->holds().at(static_cast<std::size_t>(i)));
        // Waits out the climb and a little more, so the next tap meets a climber at rest.
        run(Climbing::kClimbSeconds + 0.15);
    }
};

TEST_F(ClimbingPlay, BumpsAreClimbedInOrderToTheTopAndATimelyClimbWinsTwoTrophies)
{
    open(2, "climbing");
    grab(3);  // Further up: only a shake.
    EXPECT_EQ(challenge->climbed(), 0);
    for (int i = 0; i < Climbing::level(2).holds; ++i) {
        grab(i);
        if (i == 3) {
            shot("climbing_halfway");
        }
    }
    EXPECT_EQ(challenge->climbed(), 8);
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    run(0.6);
    shot("climbing_top");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

TEST_F(ClimbingPlay, AClimberWhoStopsLowWinsNoTrophyWhenTheTimeIsUp)
{
    open(3, "climbing");
    grab(0);
    grab(1);
    // Allows up to 40 s in steps of 0.1, leaving as soon as the outcome is decided.
    for (int i = 0; i < 400 && !challenge->outcome().decided(); ++i) {
        run(0.1);
    }
    EXPECT_EQ(challenge->outcome().trophies(), 0);  // 2 of 10.
    shot("climbing_time_up");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

}  // namespace
