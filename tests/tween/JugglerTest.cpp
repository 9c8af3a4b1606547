/*
 * Drives a juggler by hand, one advance() at a time, and checks what its tweens leave on their
 * targets and which callbacks they run. No real clock is involved, so a position follows from the
 * steps alone: a linear tween of 1 s to 100 stands at 25 after a step of 0.25. A tween reads its
 * start values on its first step, not when it is made, and tweens step in the order they were
 * made; much of what is checked about delays, takeovers and tweens made inside callbacks rests on
 * these two rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"
#include "support/AnimatedBox.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "tween/Number.h"
#include "tween/Position.h"

namespace {

using tween::Juggler;

using Sprite = testing_support::AnimatedBox;

// Holds one juggler, a target, and an owner for the callbacks, made afresh for each test.
class JugglerTest : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        // The test body has returned, so the locals its callbacks captured by reference are gone:
        // no tween may step after this. A lasting() tween survives killAll, so a test that makes
        // one has to end it itself.
        juggler.killAll();
        // Members are destroyed only after TearDown, so the references are dropped here, before
        // the engine's own teardown.
        sprite = nullptr;
        owner = nullptr;
        EngineTest::TearDown();
    }
    // Steps of 1/8 s add up exactly.
    void run(double seconds, double step = 0.125)
    {
        // Counts whole steps instead of summing time, and rounds to the nearest: run(1) takes 8
        // steps, while run(0.3) takes lround(2.4) = 2 and so advances 0.25 s.
        for (long i = std::lround(seconds / step); i > 0; --i) {
            juggler.advance(step);
        }
    }

    Juggler juggler;
    base::Ref<Sprite> sprite = base::make<Sprite>();
    // Callbacks are bound to an owner and are dropped once it is disposed, so this one lives as
    // long as the test.
    base::Ref<base::Object> owner = base::make<base::Object>();
    std::vector<std::string> calls;
};

TEST_F(JugglerTest, RunsOnTheSteppedClockWithItsEase)
{
    juggler.to(sprite, 1, {.x = 100}).ease(tween::ease::linear);
    juggler.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x(), 25);
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 75);
    // This step runs to 1.25 s, past the end: the value stops at the target and the tween is gone.
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 100);
    EXPECT_EQ(juggler.count(), 0U);

    // No ease named: quadratic out.
    juggler.to(sprite, 1, {.x = 0});
    // Quadratic out is at 0.75 halfway, so the way from 100 to 0 has 25 left.
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 25);
}

TEST_F(JugglerTest, DelayReadsStartValuesWhenItEnds)
{
    auto t = juggler.to(sprite, 1, {.alpha = 0}).delay(0.5).ease(tween::ease::linear);
    juggler.advance(0.4);
    // A tween that is still waiting does not count as tweening its target, though its handle is
    // active.
    EXPECT_FALSE(juggler.isTweening(sprite.get()));
    EXPECT_TRUE(t.active());
    sprite->setAlpha(0.5);  // Changed during the wait: the tween starts from here.
    juggler.advance(0.1);
    EXPECT_TRUE(juggler.isTweening(sprite.get()));
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.25);
}

TEST_F(JugglerTest, RepeatsWithYoyoAndPauses)
{
    struct Case {
        int repeat;
        bool yoyo;
        double end;
    };
    // n repeats run n + 1 legs; with yoyo an even n ends on the target, an odd n on the start.
    for (Case c : {Case{1, true, 0}, Case{2, true, 100}, Case{1, false, 100}}) {
        // The tween takes its start from the sprite, so each case has to begin at 0 again.
        sprite->setX(0);
        bool done = false;
        juggler.to(sprite, 1, {.x = 100})
            .ease(tween::ease::linear)
            .repeat(c.repeat)
            .yoyo(c.yoyo)
            .repeatDelay(0.5)
            .onComplete(owner.get(), [&] { done = true; });
        juggler.advance(1.25);  // In the pause after the first leg.
        EXPECT_DOUBLE_EQ(sprite->x(), 100);
        juggler.advance(0.5);  // A quarter into the second leg.
        EXPECT_DOUBLE_EQ(sprite->x(), c.yoyo ? 75 : 25);
        // 1.75 s have passed and n repeats take 1 + 1.5n in all, so this goes beyond the end: for
        // n = 2 it reaches 5.75 s of the 4 needed.
        run(c.repeat * 1.5 + 1);
        EXPECT_TRUE(done) << c.repeat;
        EXPECT_DOUBLE_EQ(sprite->x(), c.end) << c.repeat << c.yoyo;
    }
}

TEST_F(JugglerTest, EndlessRepeatRunsUntilKilled)
{
    auto t = juggler.to(sprite, 0.5, {.y = 10}).repeat(-1).yoyo();
    // 800 steps make 200 legs of 0.5 s, an even number, so the yoyo is back at its start and the
    // 10 checked below can only come from the kill.
    run(100);
    EXPECT_TRUE(t.active());
    t.kill(true);  // Completing an endless tween puts it at its end values.
    EXPECT_DOUBLE_EQ(sprite->y(), 10);
    EXPECT_FALSE(t.active());
}

TEST_F(JugglerTest, CallbacksInOrderAndOwnerBound)
{
    juggler.to(sprite, 0.2, {.x = 1})
        .onStart(owner.get(), [&] { calls.push_back("start"); })
        .onUpdate(owner.get(), [&] { calls.push_back("update"); })
        .onComplete(owner.get(), [&] { calls.push_back("complete"); });
    // Two steps, to 0.125 and 0.25 s: the first starts and updates, the second passes the end at
    // 0.2, so it updates and then completes.
    run(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete"}));

    calls.clear();
    auto gone = base::make<base::Object>();
    juggler.delayedCall(0.5, gone.get(), [&] { calls.push_back("late"); });
    // The reference is still held: disposing the owner is enough to drop the call, without the
    // object being freed.
    gone->dispose();
    run(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(juggler.count(), 0U);
}

TEST_F(JugglerTest, DelayedCallFiresOnce)
{
    int fired = 0;
    juggler.delayedCall(0.25, owner.get(), [&] { ++fired; });
    run(0.125);
    EXPECT_EQ(fired, 0);
    run(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(JugglerTest, NewerTweenTakesOverAnAttribute)
{
    bool oldDone = false;
    juggler.to(sprite, 1, {.x = 100, .alpha = 0}).ease(tween::ease::linear).onComplete(owner.get(), [&] {
        oldDone = true;
    });
    juggler.advance(0.5);
    juggler.to(sprite, 1, {.x = -100}).ease(tween::ease::linear);
    juggler.advance(0.25);  // The old one moves on to 75, then the new one starts from there.
    EXPECT_DOUBLE_EQ(sprite->x(), 75 - 175 * 0.25);
    juggler.advance(0.25);  // The old one now drives only alpha.
    EXPECT_DOUBLE_EQ(sprite->x(), 75 - 175 * 0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_TRUE(oldDone);  // It still had alpha to drive, so it ended normally.

    // A tween left with nothing to drive ends without its completion.
    bool replacedDone = false;
    juggler.to(sprite, 1, {.y = 100}).onComplete(owner.get(), [&] { replacedDone = true; });
    juggler.advance(0.1);
    juggler.to(sprite, 1, {.y = 0});
    // Long enough for both tweens to have finished, had the first one not been replaced.
    run(2);
    EXPECT_FALSE(replacedDone);
    EXPECT_DOUBLE_EQ(sprite->y(), 0);
}

TEST_F(JugglerTest, ColoursByChannelAndFlagsAtTheEnd)
{
    sprite->setColor(0xFF0000);
    sprite->setVisible(true);
    juggler.to(sprite, 1, {.color = 0x0000FF}).set("visible", 0).ease(tween::ease::linear);
    juggler.advance(0.5);
    // Red and blue each stand at 127.5 of 255 and are cut to 127, 0x7F; mixing the colours as
    // whole numbers would let one channel spill into the next.
    EXPECT_EQ(sprite->color(), 0x7F007FU);
    EXPECT_TRUE(sprite->visible());
    juggler.advance(0.5);
    EXPECT_EQ(sprite->color(), 0x0000FFU);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(JugglerTest, PlainNumbersAndUnknownAttributes)
{
    auto number = base::make<tween::Number>(0);
    juggler.to(number, 1, {.value = 1}).ease(tween::ease::linear);
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(number->value(), 0.5);
    // Refused inside to(), which leaves no tween behind; in the next line to() has already made
    // its tween when set() throws.
    EXPECT_THROW(juggler.to(number, 1, {.alpha = 1}), base::ArgumentError);
    EXPECT_THROW(juggler.to(sprite, 1).set("blurX", 1), base::ArgumentError);
    EXPECT_THROW(juggler.to(sprite, -1), base::ArgumentError);
    EXPECT_EQ(juggler.count(), 2U);  // The number's tween and the one refused after it was made.
}

TEST_F(JugglerTest, PathsEndOnTheirLastPoint)
{
    for (auto kind : {tween::PathKind::Through, tween::PathKind::Soft}) {
        sprite->setX(0);
        sprite->setY(0);
        std::vector<tween::Point> seen;
        juggler.to(sprite, 1)
            .path({.points = {{100, 100}, {200, 0}}, .kind = kind, .curviness = 2})
            .ease(tween::ease::linear)
            .onUpdate(owner.get(), [&] {
                seen.push_back({sprite->x(), sprite->y()});
            });
        run(1);
        // Eight steps give eight updates, and seen[3] is the fourth, at 0.5 s. An assertion,
        // because the index is used below.
        ASSERT_EQ(seen.size(), 8U);
        EXPECT_NEAR(sprite->x(), 200, 1e-9);
        EXPECT_NEAR(sprite->y(), 0, 1e-9);
        // Halfway along a symmetric path is its middle; a through path passes the point.
        EXPECT_NEAR(seen[3].x, 100, 1);
        if (kind == tween::PathKind::Through) {
            EXPECT_NEAR(seen[3].y, 100, 1);
        } else {
            // A soft path is drawn towards its middle point without reaching it.
            EXPECT_GT(seen[3].y, 50);
            EXPECT_LT(seen[3].y, 100);
        }
    }
}

TEST_F(JugglerTest, ANewPathTakesOverFromWhereTheOldOneStands)
{
    // Driving an offset: a new stretch replaces the running one from the current point, and the
    // replaced one never completes.
    auto offset = base::make<tween::Position>();
    bool firstDone = false;
    juggler.to(offset, 2)
        .path({.points = {{-100, 50}, {-200, 0}}, .kind = tween::PathKind::Soft, .curviness = 2})
        .ease(tween::ease::linear)
        .onComplete(owner.get(), [&] { firstDone = true; });
    run(1);
    tween::Point halfway{offset->x(), offset->y()};
    EXPECT_LT(halfway.x, 0);
    juggler.to(offset, 1).path({.points = {{-300, 0}}}).ease(tween::ease::linear);
    juggler.advance(0.125);  // The old one takes its step first; the new one starts there.
    EXPECT_EQ(juggler.count(), 1U);
    // Bounds the jump at the takeover. Had the new path begun at the origin, it would now stand
    // near x = -37.5, more than 60 away from the old path's middle near x = -100.
    EXPECT_LT(std::hypot(offset->x() - halfway.x, offset->y() - halfway.y), 40);
    run(1);
    EXPECT_FALSE(firstDone);
    EXPECT_DOUBLE_EQ(offset->x(), -300);
    EXPECT_DOUBLE_EQ(offset->y(), 0);
}

TEST_F(JugglerTest, KillAllInsideACompletion)
{
    // Kill-all with completion from inside a completion: each runs once, new ones survive.
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        juggler.delayedCall(1 + i, owner.get(), [&] {
            ++completions;
            // The first call, due at 1 s, completes the other two early, and each of those comes
            // through here again, nested. The call added below must not be swept up by an outer
            // killAll that is still running.
            juggler.killAll(true);
            juggler.delayedCall(1, owner.get(), [&] { calls.push_back("after"); });
        });
    }
    juggler.to(sprite, 5, {.x = 9}).onComplete(owner.get(), [&] { calls.push_back("x"); });
    // Only the first call is due by now; the other completions and the sprite's end value come
    // from killAll(true). The new calls wait their full second, so "after" is not yet there.
    run(1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(sprite->x(), 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
    run(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "after", "after", "after"}));
}

TEST_F(JugglerTest, ALastingTweenGoesOnThroughKillAllAndEndsByItsTarget)
{
    auto kept = base::make<Sprite>();
    for (const bool complete : {false, true}) {
        bool done = false;
        juggler.to(kept, 1, {.x = 100}).ease(tween::ease::linear).lasting().onComplete(owner.get(), [&] {
            done = true;
        });
        juggler.to(sprite, 1, {.x = 100}).ease(tween::ease::linear);
        juggler.advance(0.5);
        // Both tweens stand at 50 here. The flag decides whether the sprite's stays there or jumps
        // to 100; the lasting one ignores the call either way.
        juggler.killAll(complete);
        EXPECT_DOUBLE_EQ(sprite->x(), complete ? 100 : 50) << complete;
        EXPECT_TRUE(juggler.isTweening(kept.get())) << complete;
        juggler.advance(0.5);
        EXPECT_DOUBLE_EQ(kept->x(), 100) << complete;
        EXPECT_TRUE(done) << complete;
        kept->setX(0);
        sprite->setX(0);
    }
    // A made tween's record, reused, is not lasting unless asked again.
    juggler.to(kept, 1, {.x = 100});
    juggler.killAll();
    EXPECT_FALSE(juggler.isTweening(kept.get()));
    juggler.to(kept, 1, {.x = 100}).lasting();
    juggler.killTweensOf(kept.get());
    EXPECT_FALSE(juggler.isTweening(kept.get())) << "its target's kill ends it";
}

TEST_F(JugglerTest, CompletingItselfFromItsOwnUpdate)
{
    int updates = 0;
    int completions = 0;
    // Declared before the tween is made, so that the callback can capture it by reference; it is
    // assigned before the first step can run the callback.
    tween::Tween self;
    self = juggler.to(sprite, 1, {.x = 10})
               .onUpdate(owner.get(),
                         [&] {
                             ++updates;
                             // Completing runs this same callback once more, nested. Neither kill
                             // may then complete the tween a second time.
                             self.kill(true);
                             juggler.killAll(true);
                         })
               .onComplete(owner.get(), [&] { ++completions; });
    juggler.advance(0.25);
    EXPECT_EQ(updates, 2);  // The step's update, then the completed one.
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(sprite->x(), 10);
    EXPECT_EQ(juggler.count(), 0U);
}

TEST_F(JugglerTest, TweenStartedInsideAnUpdate)
{
    int updates = 0;
    auto other = base::make<Sprite>();
    juggler.to(sprite, 1, {.x = 1}).onUpdate(owner.get(), [&] {
        // The second step is the one that makes the new tween, and that step must not also move
        // it. The 0.25 s step later takes it halfway, to 5.
        if (++updates == 2) {
            juggler.to(other, 0.5, {.x = 10}).ease(tween::ease::linear);
            EXPECT_DOUBLE_EQ(other->x(), 0);  // It waits for the next step.
        }
    });
    juggler.advance(0.1);
    juggler.advance(0.1);
    EXPECT_DOUBLE_EQ(other->x(), 0);
    juggler.advance(0.25);
    EXPECT_DOUBLE_EQ(other->x(), 5);
}

TEST_F(JugglerTest, KillPauseAndResumeByTarget)
{
    auto other = base::make<Sprite>();
    juggler.to(sprite, 1, {.x = 100}).ease(tween::ease::linear);
    juggler.to(other, 1, {.x = 100}).ease(tween::ease::linear);
    juggler.advance(0.5);
    // Time stands still for a paused tween: the 0.25 s below are not made up, and after resuming
    // it goes on from 50 to 75.
    juggler.pauseTweensOf(sprite.get());
    EXPECT_FALSE(juggler.isTweening(sprite.get()));
    juggler.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    juggler.pauseTweensOf(sprite.get(), false);
    juggler.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x(), 75);
    auto fresh = base::make<Sprite>();
    juggler.to(fresh, 1, {.x = 1});
    EXPECT_TRUE(juggler.isTweening(fresh.get()));  // Before its first step.
    juggler.killTweensOf(other.get(), true);
    EXPECT_DOUBLE_EQ(other->x(), 100);
    juggler.killTweensOf(sprite.get());
    juggler.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x(), 75);

    juggler.to(sprite, 1, {.x = 0});
    juggler.setPaused(true);
    // The whole juggler is paused, so even a step as long as the tween moves nothing.
    juggler.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x(), 75);
    juggler.setPaused(false);
    juggler.advance(1);
    EXPECT_DOUBLE_EQ(sprite->x(), 0);
}

TEST_F(JugglerTest, FreedTargetEndsItsTweens)
{
    auto doomed = base::make<Sprite>();
    bool done = false;
    juggler.to(doomed, 1, {.x = 1}).onComplete(owner.get(), [&] { done = true; });
    doomed = nullptr;
    // Objects may be held until the pool is drained, so dropping the reference alone might not
    // free the target yet.
    base::ReleasePool::drain();
    run(2);
    // A tween that kept its target alive would have finished within the two seconds and set this.
    EXPECT_FALSE(done);
    EXPECT_EQ(juggler.count(), 0U);
}

TEST_F(JugglerTest, CallbackErrorsAreReportedAndDoNotStopOthers)
{
    base::log::setErrorHook(nullptr);
    // The count is a running total, so only its difference is checked.
    auto before = base::log::errorCount();
    bool second = false;
    juggler.delayedCall(0.1, owner.get(), [] { throw std::runtime_error("boom"); });
    juggler.delayedCall(0.1, owner.get(), [&] { second = true; });
    // Both calls fall due in this one step, the throwing one first.
    juggler.advance(0.1);
    EXPECT_TRUE(second);
    EXPECT_EQ(base::log::errorCount(), before + 1);
}

TEST_F(JugglerTest, SteadyFramesReuseRecords)
{
    for (int i = 0; i < 10; ++i) {
        // Each call ends on the step that follows it, so no two of them are ever live together.
        juggler.delayedCall(0.1, owner.get(), [] {});
        juggler.advance(0.1);
    }
    // One record serves them all.
    juggler.to(sprite, 1, {.x = 1});
    juggler.delayedCall(0.1, owner.get(), [] {});
    EXPECT_EQ(juggler.count(), 2U);
}

}  // namespace
