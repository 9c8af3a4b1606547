/*
 * Checks the waiter that runs an action when a voice line ends: what counts as an end, which of
 * two waits for one line holds, and what is left when an action's owner or the waiter itself goes.
 * The tests start a line, step simulated time until it is silent, and read the names that the
 * actions left in a shared list. The waiter hears of the end as the line's listener, so several
 * tests also check when it takes and gives up that place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/game/LineEnds.h"
#include "units/support/LineStage.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"

namespace {

using units::shared::game::LineEnds;
using Ends = LineEnds::Ends;

/// A waiter on unit 0's voice lines, on the stage, which plays them in simulated time.
class LineEndsTest : public kit_testing::LineStage {
protected:
    /// Steps until `audio` no longer plays, and one frame more.
    void playOut(const LineEnds::AudioRef& audio)
    {
        // Gives up after 1800 frames, so a line that never ends fails the assertion below instead
        // of hanging the run.
        for (int frame = 0; frame < 60 * 30 && audio->playing(); ++frame) {
            step();
        }
        ASSERT_FALSE(audio->playing());
        step();
    }

    // Names in the order the actions ran, so a test sees a wrong order or a second run as well as
    // a missing one.
    std::vector<std::string> ran;
};

TEST_F(LineEndsTest, AnActionRunsOnceAtTheEndTheCallerCountsAndTheWaiterLetsTheLineGo)
{
    struct Case {
        const char* what;
        Ends ends;
        bool stopped;
        bool runs;
    };
    const Case cases[] = {
        {"played out, either rule", Ends::FinishOrStop, false, true},
        {"played out, finish only", Ends::FinishOnly, false, true},
        {"stopped, a stop counts", Ends::FinishOrStop, true, true},
        {"stopped, finish only", Ends::FinishOnly, true, false},
    };
    const auto invitation = line("vo_ft_wanttoplayagame");
    for (const Case& c : cases) {
        ran.clear();
        ends->play(
            invitation, [this] { ran.emplace_back("end"); }, c.ends);
        EXPECT_TRUE(invitation->playing()) << c.what;
        EXPECT_EQ(invitation->listener(), ends.get()) << c.what;
        step(10);
        EXPECT_TRUE(ran.empty()) << c.what << ": not before its end";
        if (c.stopped) {
            invitation->stop();
        }
        playOut(invitation);
        EXPECT_EQ(ran.size(), c.runs ? 1U : 0U) << c.what;
        // The wait and the listener's place go together with the run: in the last case the stop is
        // not counted, so nothing runs and the waiter still listens.
        EXPECT_EQ(ends->waiting(invitation.get()), !c.runs) << c.what;
        EXPECT_EQ(invitation->listener() == ends.get(), !c.runs) << c.what;
        ends->forgetAll();
    }

    // A stop that did not count leaves the wait for the line's next play to end.
    ends->play(
        invitation, [this] { ran.emplace_back("again"); }, Ends::FinishOnly);
    invitation->stop();
    step();
    // Played directly and not through the waiter, so "again" can come only from the wait that
    // outlived the stop.
    invitation->play();
    playOut(invitation);
    EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

TEST_F(LineEndsTest, AWaitForALineAlreadyPlayingReplacesAnyEarlierOneForIt)
{
    const auto prompt = line("vo_ft_choosealevel");
    prompt->play();
    step(5);
    ends->wait(prompt, [this] { ran.emplace_back("first"); });
    ends->wait(prompt, [this] { ran.emplace_back("second"); });
    EXPECT_EQ(ends->size(), 1U);
    playOut(prompt);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(LineEndsTest, AnActionWhoseOwnerHasGoneIsDroppedWithItsWait)
{
    auto part = base::make<base::Object>();
    const auto prompt = line("vo_ft_choosealevel");
    ends->play(prompt, part.get(), [this] { ran.emplace_back("part"); });
    part->dispose();
    part = nullptr;
    playOut(prompt);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(ends->waiting(prompt.get()));
    EXPECT_EQ(prompt->listener(), nullptr);
}

TEST_F(LineEndsTest, AStopOfEveryLineFromInsideALinesEndEndsTheOtherWaitsAndKeepsNewOnes)
{
    const auto first = line("vo_ft_chooselevel1");
    const auto second = line("vo_ft_wanttoplayagame");
    const auto third = line("vo_ft_choosealevel");
    ends->play(second, [this] { ran.emplace_back("second"); });
    ends->play(
        third, [this] { ran.emplace_back("third"); }, Ends::FinishOnly);
    // Runs inside the stop of the first line below: it notes "first", then stopping every line
    // ends the second one's wait, which notes "second" before the new play begins.
    ends->wait(first, [&] {
        ran.emplace_back("first");
        // The end of one line stops every other and starts the next line.
        velbric::assets::AudioManager::stop();
        // Has to follow the stop of every line, which would otherwise end this new wait too, as a
        // stop counts by default.
        ends->play(first, [this] { ran.emplace_back("first again"); });
    });
    first->stop();  // Never started: no STOP, no end.
    first->play();
    first->stop();
    // No frame is stepped since the stop, so both actions ran within that call.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(first->playing()) << "started again by its own end, after the stop of every line";
    EXPECT_TRUE(ends->waiting(first.get()));
    EXPECT_TRUE(ends->waiting(third.get())) << "a stop did not end the finish-only wait";
    playOut(first);
    EXPECT_EQ(ran.back(), "first again");
}

TEST_F(LineEndsTest, AWaiterThatIsDisposedLetsEveryLineGoAndRunsNothing)
{
    const auto prompt = line("vo_ft_choosealevel");
    ends->play(prompt, [this] { ran.emplace_back("end"); });
    ends->dispose();
    EXPECT_EQ(prompt->listener(), nullptr);
    ends->wait(prompt, [this] { ran.emplace_back("late"); });
    EXPECT_EQ(prompt->listener(), nullptr) << "a disposed waiter takes no new wait";
    playOut(prompt);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
