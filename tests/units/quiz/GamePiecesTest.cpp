#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/Testing.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/shared/game/TallyWall.h"
#include "units/shared/game/VoiceRotation.h"

namespace {

using namespace units::shared::game;

class GamePieces : public testing_support::EngineTest {};

TEST_F(GamePieces, ARotationPlaysEveryLineOnceBeforeAnyRepeatsAndNeverTheSameTwiceRunning)
{
    for (int count : {1, 2, 3, 5}) {
        VoiceRotation rotation;
        std::vector<int> drawn;
        drawn.reserve(std::size_t{3} * static_cast<std::size_t>(count));
        for (int i = 0; i < 3 * count; ++i) {
            drawn.push_back(rotation.next(count));
        }
        for (int start = 0; start + count <= static_cast<int>(drawn.size()); start += count) {
            const std::set<int> round(drawn.begin() + start, drawn.begin() + start + count);
            EXPECT_EQ(static_cast<int>(round.size()), count) << "a line came back before all the others";
        }
        for (std::size_t i = 1; count > 1 && i < drawn.size(); ++i) {
            EXPECT_NE(drawn[i], drawn[i - 1]);
            EXPECT_EQ(drawn[i], drawn[i - 1] % count + 1) << "the rotation keeps its order";
        }
    }
}

TEST_F(GamePieces, DelaysRunInTheOrderTheyFallDueAndACancelFromInsideStopsTheRest)
{
    auto game = base::make<base::Object>();
    Delays delays(*game);
    std::vector<std::string> ran;
    delays.after(0.5, [&] { ran.push_back("b"); });
    delays.after(0.2, [&] { ran.push_back("a"); });
    const auto dropped = delays.after(0.3, [&] { ran.push_back("never"); });
    delays.cancel(dropped);
    delays.after(1.0, [&] {
        ran.push_back("clear");
        delays.cancelAll();
    });
    delays.after(1.0, [&] { ran.push_back("after the clear"); });
    delays.advance(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    delays.advance(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "clear"}));
    EXPECT_EQ(delays.size(), 0U);
    // A delay scheduled from inside runs on a later step, not in the one that scheduled it.
    delays.after(0, [&] { delays.after(0, [&] { ran.push_back("inner"); }); });
    delays.advance(0.1);
    delays.advance(0.1);
    EXPECT_EQ(ran.back(), "inner");
}

TEST_F(GamePieces, ADelayWhoseOwnerHasGoneIsDroppedUnrun)
{
    auto game = base::make<base::Object>();
    auto blink = base::make<base::Object>();
    Delays delays(*game);
    std::vector<std::string> ran;
    delays.after(0.1, blink.get(), [&] { ran.push_back("blink, disposed"); });
    delays.after(0.2, base::Task(blink.get(), [&] { ran.push_back("blink, disposed too"); }));
    {
        auto part = base::make<base::Object>();
        delays.after(0.3, part.get(), [&] { ran.push_back("part, freed"); });
    }
    base::ReleasePool::drain();
    delays.after(0.4, [&] { ran.push_back("game"); });
    blink->dispose();
    delays.advance(1);
    EXPECT_EQ(ran, std::vector<std::string>{"game"});
    EXPECT_EQ(delays.size(), 0U) << "a dropped task is gone, not kept for later";
    // The game's own plain functions go with the game.
    delays.after(0.1, [&] { ran.push_back("after the game"); });
    game->dispose();
    delays.advance(1);
    EXPECT_EQ(ran.size(), 1U);
}

TEST_F(GamePieces, AClockEndsOnceWarnsOnceAndCannotBeStartedAgainAfterItsEnd)
{
    GameClock clock(90);
    int ends = 0;
    int warnings = 0;
    clock.onEnd = [&] { ++ends; };
    clock.onWarning = [&] { ++warnings; };
    clock.start();
    clock.advance(60);
    EXPECT_EQ(warnings, 0);
    clock.stop(true);
    clock.advance(100);
    EXPECT_FALSE(clock.ended()) << "a stopped clock stands still";
    clock.resumeForced();
    clock.advance(10);
    EXPECT_EQ(warnings, 1) << "a quarter of the time is left";
    clock.advance(30);
    EXPECT_TRUE(clock.ended());
    clock.start();  // a delayed start just after the last tick
    clock.advance(10);
    clock.finish();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clock.running());
    EXPECT_DOUBLE_EQ(clock.progress(), 1.0);
}

TEST_F(GamePieces, TheTallyWallGrowsFromTheBottomRowAndNamesItsCount)
{
    const TallyWall wall{.columns = 5, .pitchX = 100, .pitchY = 100, .rows = 5};
    EXPECT_FLOAT_EQ(wall.place(0).x, 50);
    EXPECT_FLOAT_EQ(wall.place(0).y, 450) << "the first find lies at the bottom left";
    EXPECT_FLOAT_EQ(wall.place(24).y, 50) << "the 25th completes a 5 x 5 wall";
    EXPECT_FLOAT_EQ(wall.place(24).x, 450);
    EXPECT_FLOAT_EQ(wall.place(30).y, 50) << "more finds stack on the top row";
    const struct {
        int count;
        const char* line;
    } cases[] = {{0, "s_00"}, {9, "s_09"}, {10, "s_10"}, {50, "s_50"}, {51, "more"}, {-1, "s_00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TallyWall::countLine(c.count, "s_", "more"), c.line) << c.count;
    }
}

}  // namespace
