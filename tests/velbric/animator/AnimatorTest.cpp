/*
 * Runs animators in small fixed time steps through the shared AnimatorManager and checks their
 * clocks, the values written to a box, the events sent and the scripts fired. A test builds an
 * animator with keys and scripts, calls play, then moves time on with frames() or a direct update.
 * play already does the work of time 0, so many checks come before the first step. The manager's
 * list outlives a single test, and the fixture empties it on teardown. Scripts are tied to the
 * fixture's `owner`, which has to stay undisposed for them to run.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/Error.h"
#include "base/Log.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/animator/RectangleAnimator.h"
#include "velbric/core/Game.h"

namespace {

using animator_test::Box;
using animator_test::Recorder;
using velbric::animator::Animator;
using velbric::animator::AnimatorManager;
using velbric::animator::Keyframe;
using velbric::animator::Property;
using Strings = std::vector<std::string>;

class AnimatorTest : public animator_test::AnimatorFixture {};

// 59 steps of 1/30 s come to about 1.97 s, short of the script's 2 s, and the sixtieth gets there.
// The last thirty steps show that the run ended by itself: the manager's list is empty and the
// script doesn't fire again.
TEST_F(AnimatorTest, DelayedCallRunsOnceAndEmptiesItself)
{
    auto delay = base::make<Animator>();
    int runs = 0;
    delay->addScript(2, owner.get(), [&] { ++runs; }).play();
    delay = nullptr;  // Started and forgotten: the manager keeps it.
    frames(59, 1.0 / 30);
    EXPECT_EQ(runs, 0);
    frames(1, 1.0 / 30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(AnimatorManager::count(), 0U);
    frames(30, 1.0 / 30);
    EXPECT_EQ(runs, 1);
}

TEST_F(AnimatorTest, ScriptsSnapTheClockFireOnePerStepAndTheNextStepMakesUpTheSnap)
{
    auto a = base::make<Animator>();
    std::vector<double> clock;
    // Added out of time order on purpose: the script for time 0 comes last here and still fires
    // first.
    a->addScript(0.25, owner.get(), [&] { calls.push_back("0.25"); });
    // Does nothing itself, but stretches the duration to 0.5 s, so the animator is still running
    // when the fourth step reads its clock.
    a->addScript(0.5, owner.get(), [] {});
    a->addScript(0, owner.get(), [&] { calls.push_back("0"); });
    a->play();
    EXPECT_EQ(calls, Strings{"0"});  // Inside play.
    for (int i = 0; i < 4; ++i) {
        AnimatorManager::update(0.1);
        clock.push_back(a->time());
    }
    EXPECT_EQ(calls, (Strings{"0", "0.25"}));
    ASSERT_EQ(clock.size(), 4U);
    EXPECT_DOUBLE_EQ(clock[0], 0.1);
    EXPECT_DOUBLE_EQ(clock[1], 0.2);
    // The third step would reach 0.3, but the script due at 0.25 holds the clock there. The 0.05
    // cut off is added to the following step: 0.25 + 0.05 + 0.1 = 0.4.
    EXPECT_DOUBLE_EQ(clock[2], 0.25);
    EXPECT_DOUBLE_EQ(clock[3], 0.4);  // Not 0.35: a chain of scripts would fall behind a step each.

    // Two scripts within one step fire on consecutive steps, each at its own time.
    auto b = base::make<Animator>();
    b->addScript(1.01, owner.get(), [&] { clock.push_back(b->time()); });
    b->addScript(1.00, owner.get(), [&] { clock.push_back(b->time()); });
    b->play();
    clock.clear();
    // Step 31 is the first to pass 1, and its clock is held at 1.00. Step 32 then passes 1.01 and
    // is held there, so both scripts need the full 32 steps.
    frames(32, 1.0 / 30);  // Thirty steps of 1/30 s add up to a hair under 1.
    EXPECT_EQ(clock, (std::vector<double>{1.00, 1.01}));
}

TEST_F(AnimatorTest, WritesTargetEveryStepAndFollowsSpeed)
{
    auto a = base::make<Animator>(box);
    a->addProperty("x").addKeyframe(0, 0).addKeyframe(1, 100, Keyframe::LINEAR);
    // The longer of the two properties sets the length: 3 s of clock, which at speed 2 is 1.5 s of
    // steps.
    a->addProperty("alpha").addKeyframe(0, 1).addKeyframe(3, 0, Keyframe::LINEAR);
    a->setSpeed(2);
    a->play();
    EXPECT_EQ(box->x(), 0);
    frames(1, 0.25);
    // 0.25 s at speed 2 puts the clock at 0.5, halfway from 0 to 100.
    EXPECT_DOUBLE_EQ(box->x(), 50);
    frames(1, 0.5);
    box->setX(-7);  // Past its last key, x is still written on every step.
    frames(1, 0.25);
    EXPECT_DOUBLE_EQ(box->x(), 100);
    frames(1, 0.25);  // 2.5 s of its 3 s clock.
    EXPECT_TRUE(a->playing());
    frames(1, 0.25);
    EXPECT_FALSE(a->playing());
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
}

// The flag given to play and restart decides what happens when the run finishes: false keeps the
// keys, the default empties them. A plain stop keeps them too, whatever the clock shows.
TEST_F(AnimatorTest, PlayStopPauseRestart)
{
    auto a = base::make<Animator>(box);
    a->addProperty("x").addKeyframe(0, 0).addKeyframe(1, 10, Keyframe::LINEAR);
    a->play(false);
    frames(1, 0.5);
    a->play();  // Not restarted.
    EXPECT_DOUBLE_EQ(a->time(), 0.5);
    a->pause(true);
    frames(1, 0.25);
    EXPECT_DOUBLE_EQ(a->time(), 0.5);
    a->play(false);  // Resumes.
    frames(1, 0.25);
    EXPECT_DOUBLE_EQ(box->x(), 7.5);
    a->stop();
    // stop leaves the clock readable where it was; going back to 0 is left to the next play.
    EXPECT_DOUBLE_EQ(a->time(), 0.75);
    EXPECT_TRUE(a->getProperty("x")->hasKeyframes());
    a->play(false);  // From 0 again.
    // The box goes from 7.5 to 0 with no step in between, so play itself writes the values of time
    // 0.
    EXPECT_DOUBLE_EQ(box->x(), 0);
    frames(1, 1);
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(a->getProperty("x")->hasKeyframes());  // play(false) keeps the keys.
    a->restart();
    frames(1, 1);
    EXPECT_FALSE(a->getProperty("x")->hasKeyframes());  // The default resets at the end.
    EXPECT_EQ(a->duration(), 0);

    a->getProperty("x")->addKeyframe(0, 1).addKeyframe(1, 2);
    // The animator has already finished here, so stop(true) empties the keys even when there is no
    // run to stop. The property itself stays and can be looked up again.
    a->stop(true);
    EXPECT_FALSE(a->getProperty("x")->hasKeyframes());
}

// Checks the exact order of events, with progress reporting switched on. Keys are emptied only
// after FINISH has been delivered, so a listener can still read final values.
TEST_F(AnimatorTest, EventsOfARun)
{
    auto recorder = base::make<Recorder>();
    auto a = base::make<Animator>();
    a->addProperty("v").addKeyframe(0, 0).addKeyframe(1, 1);
    a->setListener(recorder);
    a->setListenerProgress(true);
    a->addFinishScript(owner.get(), [&] { recorder->events.push_back("finish script"); });
    recorder->onEvent = [&](const auto& e) {
        if (e.type() == velbric::animator::AnimatorEvent::FINISH) {
            // Still readable before the reset, and no longer playing.
            EXPECT_FALSE(e.animator()->playing());
            EXPECT_EQ(a->getProperty("v")->value(), 1);
        }
    };
    a->play();
    frames(2, 0.5);
    // play alone accounts for PLAY and two reports of 0.00; the two half-second steps add 0.50 and
    // 1.00. Finish scripts come after the last progress report and before FINISH.
    EXPECT_EQ(recorder->events, (Strings{"PLAY", "PROGRESS 0.00", "PROGRESS 0.00", "PROGRESS 0.50", "PROGRESS 1.00",
                                         "finish script", "FINISH"}));
    EXPECT_FALSE(a->getProperty("v")->hasKeyframes());

    recorder->events.clear();
    a->getProperty("v")->addKeyframe(0, 0).addKeyframe(1, 1);
    a->play();
    a->stop();
    // stop sends one more progress report before STOP, hence three zeros although no step was
    // made. The finish script is absent because a stopped run doesn't finish.
    EXPECT_EQ(recorder->events, (Strings{"PLAY", "PROGRESS 0.00", "PROGRESS 0.00", "PROGRESS 0.00", "STOP"}));

    // Only finish scripts: they run, and FINISH comes, before play returns.
    recorder->events.clear();
    recorder->onEvent = nullptr;
    // The listener survives a reset: the next run is still recorded without setting it again. The
    // old finish script does not, or "finish script" would show up beside "done".
    a->reset();
    a->setListenerProgress(false);
    a->addFinishScript(owner.get(), [&] { recorder->events.push_back("done"); });
    a->play();
    EXPECT_EQ(recorder->events, (Strings{"PLAY", "done", "FINISH"}));
}

TEST_F(AnimatorTest, SyncGivesEveryPropertyKeysToTheEnd)
{
    box->setY(3);
    auto a = base::make<Animator>(box);
    a->addProperty("x").addKeyframe(0, 0).addKeyframe(2, 5);
    a->addProperty("y");
    a->addProperty("visible", Property::BOOLEAN);
    // The longest property ends at 2, so `y` and `visible`, which have no keys yet, are brought to
    // 2 with the box's present values: 3, and true stored as 1.
    a->sync();
    EXPECT_EQ(a->getProperty("y")->getLastKeyframeTime(), 2);
    EXPECT_EQ(a->getProperty("y")->getLastKeyframe()->value(), 3);
    EXPECT_EQ(a->getProperty("visible")->getLastKeyframe()->value(), 1);
    // Adds one second after the common end at 2, making 3. That is why syncAt(2) is refused next:
    // it lies before the last key.
    a->constant(1);
    EXPECT_EQ(a->duration(), 3);
    EXPECT_THROW(a->syncAt(2), base::ArgumentError);
    EXPECT_THROW(a->addProperty("x"), base::ArgumentError);
    EXPECT_THROW(a->addProperty("blur"), base::ArgumentError);  // The box has none.
}

// Each entry pairs a call with the full text it must throw, so renaming a method or rewording a
// message breaks the test. Calls made on the Property directly are refused as well, not just those
// on the animator.
TEST_F(AnimatorTest, BuildingWhilePlayingIsRefused)
{
    auto a = base::make<Animator>(box);
    Property& x = a->addProperty("x");
    x.addKeyframe(0, 0).addKeyframe(1, 1);
    a->play();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Animator.addProperty(): Animator must be stopped", [&] { a->addProperty("y"); }},
        {"Animator.addScript(): Animator must be stopped", [&] { a->addScript(1, nullptr, [] {}); }},
        {"Animator.addSyncScript(): Animator must be stopped", [&] { a->addSyncScript(nullptr, [] {}); }},
        {"Animator.sync(): Animator must be stopped", [&] { a->sync(); }},
        {"Animator.syncAt(): Animator must be stopped", [&] { a->syncAt(2); }},
        {"Animator.constant(): Animator must be stopped", [&] { a->constant(1); }},
        {"AbstractAnimator.addFinishScript(): Animator must be stopped", [&] { a->addFinishScript(nullptr, [] {}); }},
        {"Property.addKeyframe(): Animator must be stopped", [&] { x.addKeyframe(2, 1); }},
        {"Property.syncAt(): Animator must be stopped", [&] { x.syncAt(2); }},
        {"Property.constant(): Animator must be stopped", [&] { x.constant(1); }},
    };
    for (const auto& [message, call] : cases) {
        try {
            call();
            // Reached only when the call returned without throwing; the message tells which entry
            // it was.
            ADD_FAILURE() << message;
        } catch (const base::Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// Scripts sharing time 0 run in the order added, all within play. The error thrown by the middle
// one is caught and counted, so it neither leaves play nor holds back the third.
TEST_F(AnimatorTest, ScriptErrorsAreReportedAndLaterScriptsRun)
{
    base::log::setErrorHook(nullptr);
    auto before = base::log::errorCount();
    auto a = base::make<Animator>(box);
    a->addScript(0, owner.get(), [&] { calls.push_back("first"); });
    a->addScript(0, owner.get(), [] { throw base::Error("Game.x()", "boom"); });
    a->addScript(0, owner.get(), [&] { calls.push_back("third"); });
    a->play();
    EXPECT_EQ(calls, (Strings{"first", "third"}));
    EXPECT_EQ(base::log::errorCount(), before + 1);
}

TEST_F(AnimatorTest, ScriptsOfAGoneOwnerAreSkipped)
{
    auto scene = base::make<base::Object>();
    auto a = base::make<Animator>();
    a->addScript(1, scene.get(), [&] { calls.push_back("late"); }).play();
    // The scene is still held by its Ref, so disposal alone is enough to silence the script. The
    // animator keeps its length and runs to its end regardless.
    scene->dispose();
    frames(2, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(a->playing());
}

// Changes the manager's list from scripts that run while update is walking it. A new animator
// joins at the head, so the latest started is stepped first.
TEST_F(AnimatorTest, CallbacksMayChangeTheManager)
{
    // A script stops the animator stepped after it, stops itself, and starts a new one.
    auto first = base::make<Animator>();
    auto second = base::make<Animator>();
    auto later = base::make<Animator>();
    later->addScript(0.5, owner.get(), [&] { calls.push_back("later"); });
    second->addScript(5, owner.get(), [&] { calls.push_back("second"); });
    // Started before `first` so that it comes after it in the walk, and is therefore stopped just
    // before its own turn.
    second->play();
    first->addScript(1, owner.get(), [&] {
        calls.push_back("first");
        second->stop();
        first->stop();
        later->play();
    });
    first->play();  // Head of the list: stepped before `second`.
    frames(1, 1);
    EXPECT_EQ(calls, Strings{"first"});
    EXPECT_FALSE(second->playing());
    EXPECT_DOUBLE_EQ(later->time(), 0);  // Started during the walk: first stepped next time.
    frames(1, 0.5);
    EXPECT_EQ(calls, (Strings{"first", "later"}));

    // Stop-all from inside a script, and a script that restarts its own animator.
    calls.clear();
    auto looping = base::make<Animator>();
    int rounds = 0;
    looping->addScript(0.5, owner.get(), [&] {
        if (++rounds < 3) {
            // Restarting with false keeps the script for another round. The third round doesn't
            // restart, so the animator then ends by itself.
            looping->restart(false);
        }
    });
    looping->play(false);
    auto stopper = base::make<Animator>();
    // Due at 10 s, the twentieth of the thirty half-second steps below, so stop-all is called from
    // inside an update.
    stopper->addScript(10, owner.get(), [&] { AnimatorManager::stop(); });
    stopper->play();
    frames(10, 0.5);
    EXPECT_EQ(rounds, 3);
    frames(20, 0.5);
    EXPECT_EQ(AnimatorManager::count(), 0U);
}

// Goes through the service that Game holds for animators instead of calling AnimatorManager
// directly. The script at 1 s keeps the animator running after the first step, so that stopAll has
// something to stop.
TEST_F(AnimatorTest, TheFrameLoopStepsAndStopsTheManager)
{
    velbric::core::FrameService* loop = velbric::core::Game::service(velbric::core::ServiceSlot::Animators);
    ASSERT_NE(loop, nullptr);
    auto a = base::make<Animator>();
    a->addScript(0.5, owner.get(), [&] { calls.push_back("due"); });
    a->addScript(1, owner.get(), [&] { calls.push_back("late"); });
    a->play();
    loop->update(0.5);
    EXPECT_EQ(calls, Strings{"due"});
    loop->stopAll();
    EXPECT_FALSE(a->playing());
}

// Pausing the manager reaches the animators running at that moment and doesn't hold back later
// ones: `b`, started afterwards, moves on while `a` stands at 0. Stopping the manager sends STOP
// to listeners and drops no scripts.
TEST_F(AnimatorTest, ManagerPauseAndStop)
{
    auto recorder = base::make<Recorder>();
    auto a = base::make<Animator>();
    a->addScript(1, owner.get(), [] {});
    a->setListener(recorder);
    a->play();
    AnimatorManager::pause(true);
    auto b = base::make<Animator>();
    b->addScript(1, owner.get(), [] {});
    b->play();
    frames(1, 0.5);
    EXPECT_EQ(a->time(), 0);
    EXPECT_EQ(b->time(), 0.5);
    AnimatorManager::pause(false);
    frames(1, 0.5);
    EXPECT_EQ(a->time(), 0.5);
    AnimatorManager::stop();
    EXPECT_EQ(AnimatorManager::count(), 0U);
    EXPECT_EQ(recorder->events, (Strings{"PLAY", "STOP"}));
    EXPECT_EQ(a->duration(), 1);  // Keys and scripts stay.
}

TEST_F(AnimatorTest, ColourAndFlagsOnATarget)
{
    box->setColor(0xFF0000);
    auto a = base::make<Animator>(box);
    // With no key at time 0, the starting value is taken from the box, here red. The same goes for
    // `visible` below.
    a->addProperty("color", Property::COLOR).addKeyframe(1, 0x0000FF);
    a->addProperty("visible", Property::BOOLEAN).addKeyframe(0.5, false);
    a->play();
    frames(1, 0.5);
    // Channels are mixed separately and the fraction is dropped: red falls from 255 to 127.5, kept
    // as 127 (7F), and blue rises to the same value.
    EXPECT_EQ(box->color(), 0x7F007FU);
    EXPECT_FALSE(box->visible());
    frames(1, 0.5);
    EXPECT_EQ(box->color(), 0x0000FFU);
}

TEST_F(AnimatorTest, RectangleSizesStayAtZeroOrMore)
{
    auto r = base::make<velbric::animator::RectangleAnimator>(box);
    r->width().addKeyframe(0, 10).addKeyframe(1, -10, Keyframe::LINEAR);
    r->x().addKeyframe(1, 20, Keyframe::LINEAR);
    r->play();
    frames(1, 0.75);
    // The line from 10 to -10 stands at -5 after 0.75 s, and the width is held at 0 instead. `x`
    // has no such floor to meet: it is three quarters of the way from the box's 0 to 20.
    EXPECT_DOUBLE_EQ(box->width(), 0);
    EXPECT_DOUBLE_EQ(box->x(), 15);
}

}  // namespace
