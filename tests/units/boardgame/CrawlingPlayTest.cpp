/*
 * Plays the crawling challenge by dragging Mippo along the tunnel, both off and on its line, to
 * the exit or only part of the way. Progress is read as crawled(), which reaches 100 at the exit.
 */
#include <gtest/gtest.h>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/crawling/Crawling.h"

namespace {

using units::unit1::game::crawling::Crawling;

class CrawlingPlay : public board_testing::ChallengeStage<Crawling> {
protected:
    /// Puts a finger on Mippo and drags it along `offTunnel` units above the tunnel's middle line
    /// up to `toX`, in steps of 40.
    void drag(float toX, float offTunnel = 0)
    {
        const auto b = challenge->mippo().getBounds(challenge.get());
        touch(platform::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        step();
        // Starts from where Mippo is now, so a second drag carries on from the first. From 100 to
        // 250 the moves fall at 140, 180 and 220, and the finger lifts at 250.
        for (float x = challenge->mippo().x() + 40; x <= toX; x += 40) {
            // Y grows downwards, so subtracting the offset puts the finger above the line.
            touch(platform::TouchPhase::Moved, x, challenge->tunnelY(x) - offTunnel);
            step();
        }
        touch(platform::TouchPhase::Ended, toX, challenge->tunnelY(toX) - offTunnel);
        step();
    }
};

TEST_F(CrawlingPlay, MippoFollowsAFingerThatStaysOnTheTunnelToTheExit)
{
    open(2, "crawling");
    drag(500, 200);  // Far above the tunnel: Mippo waits at its mouth.
    EXPECT_EQ(challenge->crawled(), 0);
    drag(500);
    EXPECT_GT(challenge->crawled(), 45);
    shot("crawling_halfway");
    // One step beyond the end, so that the last move of 40 cannot stop short of kEndX.
    drag(Crawling::kEndX + 40);
    EXPECT_EQ(challenge->crawled(), 100);
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    run(0.5);
    shot("crawling_out");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

TEST_F(CrawlingPlay, HalfTheTunnelWhenTheTimeIsUpWinsOneTrophy)
{
    open(3, "crawling");
    shot("crawling_level3");
    drag(560);
    const int crawled = challenge->crawled();
    EXPECT_GE(crawled, 50);
    EXPECT_LT(crawled, 100);
    for (int i = 0; i < 400 && !challenge->outcome().decided(); ++i) {
        run(0.1);
    }
    EXPECT_EQ(challenge->outcome().trophies(), 1);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

}  // namespace
