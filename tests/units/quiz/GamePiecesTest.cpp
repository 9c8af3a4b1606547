/*
 * Drives the parts that games share for pacing and counting: the rotation of voice lines, the
 * queue of delayed tasks, the game clock and the wall of finds. Time passes only when a test calls
 * advance, so each result follows from the seconds given and not from the speed of the machine.
 * Callbacks write into local lists and counters captured by reference, and the tests read these
 * between steps. Each test builds its own objects, so none depends on another having run first.
 */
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
        // The draws are cut into rounds of `count`: with 3 lines, draws 0 to 2, 3 to 5 and 6 to 8
        // must each hold three different numbers.
        for (int start = 0; start + count <= static_cast<int>(drawn.size()); start += count) {
            const std::set<int> round(drawn.begin() + start, drawn.begin() + start + count);
            EXPECT_EQ(static_cast<int>(round.size()), count) << "a line came back before all the others";
        }
        // With a single line a repeat cannot be avoided, so count 1 skips this check. Lines are
        // numbered from 1: of three, 1 leads to 2, 2 to 3, and 3 % 3 + 1 back to 1.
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
    // Scheduled before "a" but due after it, so the order in the list must come from the due times
    // and not from the order of the calls.
    delays.after(0.5, [&] { ran.push_back("b"); });
    delays.after(0.2, [&] { ran.push_back("a"); });
    const auto dropped = delays.after(0.3, [&] { ran.push_back("never"); });
    delays.cancel(dropped);
    // Two tasks fall due at the same moment, 1.0. The one scheduled first runs first, and its
    // cancelAll must also stop the second, although that one is already due in the same step.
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
    // The owner can be given beside the function or inside a base::Task; both forms must drop the
    // work once the owner is disposed.
    delays.after(0.2, base::Task(blink.get(), [&] { ran.push_back("blink, disposed too"); }));
    {
        auto part = base::make<base::Object>();
        delays.after(0.3, part.get(), [&] { ran.push_back("part, freed"); });
    }
    // Drained before time moves on, so that no reference still waiting in the pool can keep `part`
    // alive past its block.
    base::ReleasePool::drain();
    delays.after(0.4, [&] { ran.push_back("game"); });
    // The test still holds `blink`, so here disposal alone must drop its tasks; `part` covers the
    // owner that is freed.
    blink->dispose();
    // One step passes all four due times, 0.1 to 0.4, so a missing entry was dropped and is not
    // merely still waiting.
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
    // The clock goes on from 60 s, since the 100 s spent stopped do not count. Ten more make 70,
    // past three quarters of 90, which is 67.5.
    clock.resumeForced();
    clock.advance(10);
    EXPECT_EQ(warnings, 1) << "a quarter of the time is left";
    clock.advance(30);
    EXPECT_TRUE(clock.ended());
    clock.start();  // a delayed start just after the last tick
    clock.advance(10);
    // Finishing a clock that has already ended must not call onEnd a second time.
    clock.finish();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clock.running());
    EXPECT_DOUBLE_EQ(clock.progress(), 1.0);
}

// A clock counts completed seconds: it warns with the first one past three quarters of its time and
// ends with the first one past its time, and its marker walks each second's step in the next.
TEST_F(GamePieces, AClockWarnsAndEndsOnTheFirstWholeSecondPastEachMark)
{
    // The mark itself is not enough: three quarters of 120 is 90, yet the warning comes at 91. For
    // 90 the mark is 67.5 and the warning comes at 68; for 5 they are 3.75 and 4.
    const struct {
        double seconds;
        double warnAt;
        double endAt;
    } clocks[] = {{120, 91, 121}, {90, 68, 91}, {5, 4, 6}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.seconds);
        GameClock clock(c.seconds);
        int warnings = 0;
        int ends = 0;
        clock.onWarning = [&] { ++warnings; };
        clock.onEnd = [&] { ++ends; };
        clock.start();
        clock.advance(1);
        EXPECT_DOUBLE_EQ(clock.progress(), 0) << "the first step is walked during the second second";
        // Brings the clock to half its time, with the marker one second behind: at 2.5 s of 5 it
        // has walked 1.5 steps, a progress of 0.3.
        clock.advance(c.seconds / 2 - 1);
        EXPECT_DOUBLE_EQ(clock.progress(), (c.seconds / 2 - 1) / c.seconds);
        clock.advance(c.warnAt - 0.05 - c.seconds / 2);
        EXPECT_EQ(warnings, 0);
        clock.advance(0.1);
        EXPECT_EQ(warnings, 1);
        // Measured from elapsed() to stop 0.05 s short of the end, at 90.95 for the 90 s clock;
        // the next 0.1 s crosses it.
        clock.advance(c.endAt - 0.05 - clock.elapsed());
        EXPECT_EQ(ends, 0);
        EXPECT_LT(clock.progress(), 1);
        clock.advance(0.1);
        EXPECT_EQ(ends, 1);
        EXPECT_DOUBLE_EQ(clock.progress(), 1);
    }
}

// A challenge's clock counts on between whole seconds: it warns the moment a quarter is left, ends
// the moment its time is gone, and its face follows the share left every frame.
TEST_F(GamePieces, AChallengesClockWarnsAndEndsAsTheSharesRunOut)
{
    // The second argument is the share left at which the warning comes. Counted in whole seconds,
    // the same 10 s would warn at 8 and end at 11.
    GameClock clock(10, 0.25, GameClock::Count::Continuous);
    int warnings = 0;
    int ends = 0;
    clock.onWarning = [&] { ++warnings; };
    clock.onEnd = [&] { ++ends; };
    clock.start();
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.shareLeft(), 0.75);
    EXPECT_DOUBLE_EQ(clock.secondsLeft(), 7.5);
    clock.advance(4.9);
    EXPECT_EQ(warnings, 0);
    clock.advance(0.1);
    EXPECT_EQ(warnings, 1) << "7.5 s of 10: a quarter left";
    EXPECT_DOUBLE_EQ(clock.shareLeft(), 0.25);
    clock.advance(2.45);
    EXPECT_EQ(ends, 0);
    // Runs to 10.95 s on purpose, so that the time and share left must be held at 0 and not turn
    // negative.
    clock.advance(1);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(clock.secondsLeft(), 0) << "the time does not run past its end";
    EXPECT_DOUBLE_EQ(clock.shareLeft(), 0);
}

TEST_F(GamePieces, TheTallyWallWidensAndShrinksWithTheFindsAndNamesItsCount)
{
    // Both sides of every step: 5 columns up to 25 finds, then the square root rounded up.
    const struct {
        int count;
        int columns;
        float scale;
        // How many finds get a place: 11 columns by 11 rows hold 121, so 130 finds still show 121.
        int shown;
    } walls[] = {{0, 5, 1, 0},          {25, 5, 1, 25},        {26, 6, 0.9F, 26},    {36, 6, 0.9F, 36},
                 {37, 7, 0.78F, 37},    {49, 7, 0.78F, 49},    {50, 8, 0.67F, 50},   {64, 8, 0.67F, 64},
                 {65, 9, 0.58F, 65},    {81, 9, 0.58F, 81},    {82, 10, 0.5F, 82},   {100, 10, 0.5F, 100},
                 {101, 11, 0.45F, 101}, {121, 11, 0.45F, 121}, {130, 11, 0.45F, 121}};
    for (const auto& w : walls) {
        const auto wall = TallyWall::forCount(w.count);
        EXPECT_EQ(wall.columns, w.columns) << w.count;
        EXPECT_FLOAT_EQ(wall.scale, w.scale) << w.count;
        EXPECT_EQ(TallyWall::shown(w.count), w.shown) << w.count;
    }
    // Rows go from the top down; the step is the picture and its gap, scaled together.
    const auto full = TallyWall::forCount(25, 90, 10);
    // Places are the middles of the pictures: with a step of 90 + 10 the first lies at 50, and the
    // fifth at 4 * 100 + 50 = 450.
    EXPECT_FLOAT_EQ(full.place(0).x, 50);
    EXPECT_FLOAT_EQ(full.place(0).y, 50);
    EXPECT_FLOAT_EQ(full.place(4).x, 450);
    EXPECT_FLOAT_EQ(full.place(5).y, 150) << "the sixth find opens the second row";
    const auto packed = TallyWall::forCount(130, 90, 10);
    // At scale 0.45 the step is 45. Index 120 is row 10, column 10, so its y is 10.5 * 45 = 472.5.
    const float pitch = (90 + 10) * 0.45F;
    EXPECT_FLOAT_EQ(packed.place(11).x, pitch * 0.5F) << "the twelfth find opens the second row";
    EXPECT_FLOAT_EQ(packed.place(120).y, pitch * 10.5F) << "the 121st closes the eleventh";
    const struct {
        int count;
        int most;
        const char* line;
    } cases[] = {{0, 50, "s_00"},  {9, 50, "s_09"},  {10, 50, "s_10"}, {50, 50, "s_50"},
                 {51, 50, "more"}, {-1, 50, "s_00"}, {25, 25, "s_25"}, {26, 25, "more"}};
    // The number is padded to two digits, `most` itself still has its own line, one more gives the
    // general line, and a count below zero is read as zero.
    for (const auto& c : cases) {
        EXPECT_EQ(TallyWall::countLine(c.count, "s_", "more", c.most), c.line) << c.count << " of " << c.most;
    }
}

}  // namespace
