/*
 * Checks the hopping trophy rule on its own, then plays the challenge by taps to a full crossing,
 * to time up and to a skip. A playthrough opens a level, taps nodes and runs time forward between
 * checks. The outcome is read on the challenge first, and the trophies are taken from the board's
 * link after the return to the board.
 */
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/hopping/Hopping.h"
#include "units/unit1/game/hopping/HoppingData.h"
#include "velbric/assets/Audio.h"

namespace {

using base::make;
using base::Ref;
using units::unit1::game::hopping::Hopping;

class HoppingPlay : public board_testing::ChallengeStage<Hopping> {
protected:
    // Runs a little past the length of a hop, so that the hop is over before the caller's next tap
    // or check.
    void tapStone(int i)
    {
        tapNode(*challenge->stones().at(static_cast<std::size_t>(i)));
        run(Hopping::kHopSeconds + 0.2);
    }
};

TEST_F(HoppingPlay, ThreeLevelsOfStonesAndTheTimeGiveTheirTrophies)
{
    EXPECT_EQ(Hopping::level(1).stones, 5);
    EXPECT_EQ(Hopping::level(3).seconds, 30);
    struct Row {
        int hopped, stones;
        double share;
        int trophies;
    };
    // A full crossing earns two trophies at a share of 0.4 but one at 0.39. Short of that, half
    // the stones are needed for one: 4 of 7 is enough (8 >= 7), 3 of 7 is not (6 < 7).
    for (const Row& r : {Row{5, 5, 0.5, 2}, Row{5, 5, 0.4, 2}, Row{5, 5, 0.39, 1}, Row{4, 7, 0, 1}, Row{3, 7, 0, 0},
                         Row{0, 9, 0, 0}, Row{5, 9, 0, 1}}) {
        EXPECT_EQ(Hopping::trophiesFor(r.hopped, r.stones, r.share), r.trophies) << r.hopped << "/" << r.stones;
    }
}

TEST_F(HoppingPlay, QuickHopsOverAllTheStonesWinTwoTrophiesAndTheTrophyScreenReturnsToTheBoard)
{
    open(1, "hopping");
    tapStone(2);  // Not the shining one: it wobbles, Mippo stays.
    EXPECT_EQ(challenge->hopped(), 0);
    for (int i = 0; i < 5; ++i) {
        tapStone(i);
        if (i == 1) {
            shot("hopping_two_stones");
        }
    }
    run(Hopping::kHopSeconds + 0.3);
    shot("hopping_across");
    EXPECT_EQ(challenge->hopped(), 5);
    EXPECT_TRUE(challenge->outcome().decided());
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    const double left = challenge->secondsLeft();
    run(1);
    EXPECT_EQ(challenge->secondsLeft(), left);  // Decided: the clock stands.
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
    EXPECT_TRUE(challenge->disposed());
}

TEST_F(HoppingPlay, TheClockStandsStillForHelpAndAtTimeUpHalfTheStonesStillWinOneTrophy)
{
    open(2, "hopping");
    for (int i = 0; i < 4; ++i) {
        tapStone(i);
    }
    tapTagged("common_help");
    const double before = challenge->secondsLeft();
    EXPECT_EQ(board->helps, 1);
    EXPECT_TRUE(board->inHelp());
    run(1);
    EXPECT_DOUBLE_EQ(challenge->secondsLeft(), before);
    run(challenge->data().audio_vo_hop_help()->duration() + 1);
    EXPECT_FALSE(board->inHelp());
    // At most 400 steps of 0.1, so 40 seconds: if the clock never decides, the loop still ends and
    // the expectations below fail.
    for (int i = 0; i < 400 && !challenge->outcome().decided(); ++i) {
        run(0.1);
    }
    run(1);
    shot("hopping_time_up");
    // The tally shows the four stones hopped until the time ran out.
    ASSERT_NE(challenge->tally(), nullptr);
    EXPECT_EQ(challenge->tally()->label().text(), "4");
    EXPECT_EQ(challenge->tally()->container().nodeCount(), 1 + 4);
    EXPECT_TRUE(challenge->outcome().decided());
    EXPECT_EQ(challenge->outcome().trophies(), 1);
    EXPECT_TRUE(board->clock->rang());
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

TEST_F(HoppingPlay, SkippingAsksFirstThenGoesBackToTheBoardWithNothingScored)
{
    open(3, "hopping");
    board->link.onChallengeFinished(2);  // What an earlier challenge left.
    // Taking these two now leaves the link empty, so the 0 at the end speaks for the skip alone.
    EXPECT_EQ(board->link.takeTrophies(), 2);
    tapTagged("common_skip");
    EXPECT_TRUE(board->inHelp());
    EXPECT_EQ(game->scene(), challenge.get());
    run(0.5);
    // The first tap only asked, with the challenge still the current scene; this second tap on the
    // same tag confirms.
    tapTagged("common_skip");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_FALSE(board->link.reported());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

}  // namespace
