#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clocks.h"
#include "platform/Signal.h"
#include "platform/TimerQueue.h"
#include "support/Testing.h"

namespace {

class Owner : public base::Object {};

class TimersTest : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        timers.clear();
        owner = nullptr;  // Freed by the drain below.
        EngineTest::TearDown();
    }
    void advanceTo(double t)
    {
        clock.advance(t - clock.now());
        timers.runDue();
    }
    platform::VirtualClock clock;
    platform::TimerQueue timers{clock};
    base::Ref<Owner> owner = base::make<Owner>();
    std::vector<std::string> ran;
    base::Task note(const std::string& name)
    {
        return {owner.get(), [this, name] { ran.push_back(name); }};
    }
};

TEST_F(TimersTest, FireByDueTimeThenByCreation)
{
    timers.after(0.3, note("c"));
    timers.after(0.1, note("a"));
    timers.after(0.2, note("b1"));
    timers.after(0.2, note("b2"));
    timers.after(0.5, note("late"));
    advanceTo(0.25);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b1", "b2"}));
    advanceTo(0.3);
    EXPECT_EQ(ran.back(), "c");
    EXPECT_EQ(timers.pending(), 1U);
    EXPECT_DOUBLE_EQ(timers.nextDue(), 0.5);
}

TEST_F(TimersTest, TheLoopWakesForLongOneShotsAndKeepsItsRhythmForTheRest)
{
    const double p = 1.0 / 60;
    platform::Pacer pacer(60);
    EXPECT_DOUBLE_EQ(pacer.schedule(0.0, timers.nextWake(p)), 0.0) << "no timer: the rhythm";
    // Short, repeating and dropped timers do not wake the loop: a timer that sets itself again
    // at once must run once a step, not as often as the loop can turn.
    timers.after(0.001, note("retry"));
    timers.every(p, note("tick"));
    base::Ref<Owner> gone = base::make<Owner>();
    timers.after(0.004, {gone.get(), [] {}});
    gone->dispose();
    EXPECT_LT(timers.nextWake(p), 0);
    EXPECT_DOUBLE_EQ(pacer.schedule(0.002, timers.nextWake(p)), p);
    // A wait of half a second set in the middle of a step wakes the loop at its time, and the
    // steps go on a period apart from there.
    clock.advance(p + 0.005);
    timers.after(0.5, note("wait"));
    const double due = p + 0.505;
    EXPECT_DOUBLE_EQ(timers.nextWake(p), due);
    for (int step = 2; step <= 31; ++step) {
        EXPECT_DOUBLE_EQ(pacer.schedule(step * p, timers.nextWake(p)), step * p);
    }
    EXPECT_DOUBLE_EQ(pacer.schedule(31 * p, timers.nextWake(p)), due) << "not at the next step, 32 periods in";
    advanceTo(due);
    EXPECT_EQ(ran.back(), "wait");
    EXPECT_DOUBLE_EQ(pacer.schedule(due, timers.nextWake(p)), due + p);
    // One already due (its step ran late) wakes it at once.
    EXPECT_DOUBLE_EQ(pacer.schedule(due + 2 * p, due + p), due + 2 * p);
}

TEST_F(TimersTest, CallbacksMayCancelAndSetTimers)
{
    platform::Timers::Id self = 0;
    platform::Timers::Id victim = 0;
    platform::Timers::Id repeat = 0;
    self = timers.after(0.1, {owner.get(), [&] {
                                  ran.push_back("first");
                                  timers.cancel(victim);  // Due in the same pass: must not run.
                                  timers.cancel(self);    // Its own, already firing: harmless.
                                  timers.after(0, note("set inside"));
                              }});
    victim = timers.after(0.1, note("victim"));
    repeat = timers.every(0.1, {owner.get(), [&] {
                                    ran.push_back("tick");
                                    if (std::count(ran.begin(), ran.end(), "tick") == 3) {
                                        timers.cancel(repeat);  // A repeating timer stops itself.
                                    }
                                }});
    advanceTo(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "tick"})) << "a timer set in a pass waits for the next";
    advanceTo(0.15);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "tick", "set inside"}));
    for (double t : {0.2, 0.3, 0.4, 0.5}) {
        advanceTo(t);
    }
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "tick"), 3);
    EXPECT_EQ(timers.pending(), 0U);
}

TEST_F(TimersTest, RepeatingTimersKeepTheirRhythmWithoutBursts)
{
    int ticks = 0;
    timers.every(0.1, {owner.get(), [&] { ++ticks; }});
    // Steps of 1/60 s: a 0.1 s timer fires six frames apart, never drifting.
    for (int step = 1; step <= 60; ++step) {
        advanceTo(step / 60.0);
    }
    EXPECT_EQ(ticks, 10);
    // A long gap gives one run, not a burst of the missed ones.
    advanceTo(5.0);
    EXPECT_EQ(ticks, 11);
}

TEST_F(TimersTest, DroppedWithTheirOwner)
{
    auto other = base::make<Owner>();
    timers.after(0.1, {other.get(), [&] { ran.push_back("gone"); }});
    timers.every(0.1, {other.get(), [&] { ran.push_back("gone too"); }});
    timers.after(0.1, note("kept"));
    other->dispose();
    EXPECT_EQ(timers.pending(), 1U);
    advanceTo(0.2);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(TimersTest, SignalsTolerateChangesWhileEmitting)
{
    platform::Signal<int> signal;
    std::vector<std::string> calls;
    platform::Signal<int>::Id second = 0;
    signal.add({nullptr, [&](int) { calls.push_back("low"); }}, 0);
    signal.add({nullptr,
                [&](int) {
                    calls.push_back("high");
                    signal.remove(second);
                    signal.add({nullptr, [&](int) { calls.push_back("added"); }}, 200);
                }},
               100);
    second = signal.add({nullptr, [&](int) { calls.push_back("removed"); }}, 50);
    signal.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "low"}));
    calls.clear();
    signal.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "high", "low"}));
}

}  // namespace
