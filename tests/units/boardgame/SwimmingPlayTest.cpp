/*
 * Taps the two arms of the swimming challenge through a full win on level 1 and a time-up on level
 * 3. Each test checks strokes and outcome on the challenge, then goes back to the board, whose
 * link must hold the same trophies.
 */
#include <gtest/gtest.h>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/swimming/Swimming.h"

namespace {

using units::unit1::game::swimming::Swimming;

class SwimmingPlay : public board_testing::ChallengeStage<Swimming> {
protected:
    void stroke(int side)
    {
        tapNode(challenge->arm(side));
        run(Swimming::kStrokeSeconds + 0.1);
    }
};

TEST_F(SwimmingPlay, ArmsTakeTurnsSoOnlyAlternateTapsSwimAndTheWallWinsTwoTrophies)
{
    open(1, "swimming");
    EXPECT_EQ(challenge->nextArm(), 0);
    stroke(1);  // The right arm before the left: nothing.
    EXPECT_EQ(challenge->strokes(), 0);
    stroke(0);
    stroke(0);  // The same arm again: nothing.
    EXPECT_EQ(challenge->strokes(), 1);
    EXPECT_EQ(challenge->nextArm(), 1);
    // One stroke already counts, so i starts at 1 with arm 1 and ends at i = 9, the tenth stroke.
    for (int i = 1; i < Swimming::level(1).strokes; ++i) {
        stroke(i % 2);
        if (i == 5) {
            shot("swimming_halfway");
        }
    }
    EXPECT_EQ(challenge->strokes(), 10);
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    run(0.5);
    shot("swimming_wall");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

TEST_F(SwimmingPlay, ASwimmerWhoStopsHalfwayOnLevelThreeWinsOneTrophyAtTimeUp)
{
    open(3, "swimming");
    // Strokes 0 to 8 end on arm 0, so arm 1 is next and the later stroke(1) can't be refused for
    // being out of turn.
    for (int i = 0; i < 9; ++i) {
        stroke(i % 2);
    }
    for (int i = 0; i < 400 && !challenge->outcome().decided(); ++i) {
        run(0.1);
    }
    EXPECT_TRUE(challenge->outcome().decided());
    EXPECT_EQ(challenge->outcome().trophies(), 1);
    stroke(1);  // Decided: no more strokes.
    EXPECT_EQ(challenge->strokes(), 9);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

}  // namespace
