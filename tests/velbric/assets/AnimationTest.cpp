#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "support/Testing.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasRegion.h"

namespace {

using base::make;
using base::Ref;
using velbric::assets::Animation;
using velbric::assets::AnimationEvent;
using velbric::assets::AnimationManager;
using velbric::assets::TextureAtlasAnimation;
using velbric::assets::TextureAtlasRegion;

constexpr double kFrame = Animation::FRAME_TIME;

Ref<TextureAtlasAnimation> frameList(int frames)
{
    auto list = make<TextureAtlasAnimation>(nullptr, "walk");
    for (int i = 0; i < frames; ++i) {
        list->addFrame(make<TextureAtlasRegion>(nullptr, 0, 0, 4, 4), 0, 0);
    }
    return list;
}

/// Writes every event as "<name><frame>" (P, S, X for finish, F), and runs an optional hook.
class Recorder : public base::Object, public velbric::assets::AnimationListener {
public:
    void onAnimationEvent(const AnimationEvent& event) override
    {
        static constexpr const char* kNames[] = {"P", "S", "X", "F"};
        log += (log.empty() ? "" : " ") + std::string(kNames[event.type()]) + std::to_string(event.frame());
        if (hook) {
            hook(event);
        }
    }
    std::string log;
    std::function<void(const AnimationEvent&)> hook;
};

class AnimationTest : public testing_support::EngineTest {
protected:
    Ref<Animation> animation(int frames, double speed = 1, const char* id = "a")
    {
        auto a = make<Animation>(id, "", frameList(frames), 0, 0, speed);
        a->setListener(recorder);
        a->setListenerFrame(true);
        return a;
    }
    static void run(int steps, double step)
    {
        for (int i = 0; i < steps; ++i) {
            AnimationManager::update(step);
        }
    }
    Ref<Recorder> recorder = make<Recorder>();
};

struct TimingCase {
    const char* name;
    int frames;
    double speed;
    int startFrame;
    int loops;
    int steps;
    double step;
    int frameIndex;
    bool playing;
    const char* log;
};

TEST_F(AnimationTest, AdvancesByFrameTimeAndLoopsAsCounted)
{
    const std::vector<TimingCase> cases{
        {"one long step crosses frames in order", 10, 1, 0, 0, 1, 0.2, 2, true, "P0 F0 F1 F2"},
        {"speed 0 stands still", 10, 0, 0, 0, 30, 0.1, 0, true, "P0 F0"},
        {"speed 2 shows 24 frames a second", 30, 2, 0, 0, 1, 0.26, 6, true, "P0 F0 F1 F2 F3 F4 F5 F6"},
        {"play(0) shows the run once", 3, 1, 0, 0, 10, 0.05, 2, false, "P0 F0 F1 F2 X2"},
        {"play(1) shows the run once", 3, 1, 0, 1, 10, 0.05, 2, false, "P0 F0 F1 F2 X2"},
        {"play(3) shows it three times, wraps with FRAME 0", 2, 1, 0, 3, 20, 0.05, 1, false, "P0 F0 F1 F0 F1 F0 F1 X1"},
        {"later runs start from frame 0", 3, 1, 2, 2, 20, 0.05, 2, false, "P2 F2 F0 F1 F2 X2"},
        {"one frame finishes after one frame time", 1, 1, 0, 0, 2, kFrame * 0.6, 0, false, "P0 F0 X0"},
        {"no finish before the frame time", 1, 1, 0, 0, 1, kFrame * 0.9, 0, true, "P0 F0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->log.clear();
        auto a = animation(c.frames, c.speed);
        a->seekAndPlay(c.startFrame, c.loops);
        run(c.steps, c.step);
        EXPECT_EQ(a->frameIndex(), c.frameIndex);
        EXPECT_EQ(a->frame(), a->atlasAnimation()->frames()[static_cast<std::size_t>(c.frameIndex)]);
        EXPECT_EQ(a->playing(), c.playing);
        EXPECT_EQ(recorder->log, c.log);
        a->dispose();
    }
}

TEST_F(AnimationTest, ForeverLoopsUntilPlayZeroLetsTheRunEnd)
{
    auto a = animation(3);
    a->play(-1);
    run(120, 0.05);
    EXPECT_TRUE(a->playing());
    EXPECT_NEAR(a->time(), 6.0, 1e-9);
    recorder->log.clear();
    a->play(0);  // No event, and the frame timer runs on.
    EXPECT_EQ(recorder->log, "");
    run(20, 0.05);
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(a->frameIndex(), 2);
    EXPECT_TRUE(recorder->log.ends_with("X2"));
    EXPECT_EQ(recorder->log.find("F0"), std::string::npos);  // Not wrapped again.
}

TEST_F(AnimationTest, StartsAndStopsSendWhatTheirTableSays)
{
    auto a = animation(4);
    a->seekAndPlay(5);  // Out of range: nothing.
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(recorder->log, "");
    a->stop();  // Stopped already: nothing.
    EXPECT_EQ(recorder->log, "");
    a->seekAndStop(2);  // Stopped already, still FRAME and STOP.
    EXPECT_EQ(recorder->log, "F2 S2");
    recorder->log.clear();

    a->pause(true);  // Forgotten by the next start.
    a->play();
    EXPECT_FALSE(a->paused());
    run(1, kFrame * 0.5);
    a->play();  // Keeps the timer: half a frame more crosses to frame 3.
    run(1, kFrame * 0.6);
    EXPECT_EQ(a->frameIndex(), 3);
    a->seekAndPlay(1);  // Sends PLAY again and restarts the timer.
    run(1, kFrame * 0.6);
    EXPECT_EQ(a->frameIndex(), 1);
    EXPECT_EQ(recorder->log, "P2 F2 F3 P1 F1");
    recorder->log.clear();

    a->stop();
    EXPECT_EQ(recorder->log, "F1 S1");
    EXPECT_EQ(a->time(), 0);
    EXPECT_EQ(AnimationManager::first(), nullptr);
}

TEST_F(AnimationTest, FinishKeepsTheLastFrameAndPlayResumesFromIt)
{
    auto a = animation(3);
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::FINISH) {
            EXPECT_FALSE(a->playing());
            EXPECT_EQ(a->time(), 0);
            EXPECT_EQ(e.frame(), 2);
        }
    };
    a->play();
    run(10, 0.05);
    recorder->log.clear();
    a->play();  // From the last frame: one more frame time, then FINISH again.
    run(1, kFrame * 0.5);
    EXPECT_TRUE(a->playing());
    run(1, kFrame * 0.6);
    EXPECT_EQ(recorder->log, "P2 F2 X2");
}

TEST_F(AnimationTest, ListenersMayChangeTheAnimationInsideItsEvents)
{
    // A listener that removes itself on PLAY gets no FRAME after it.
    auto a = animation(4);
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::PLAY) {
            a->setListener(nullptr);
        }
    };
    a->play();
    EXPECT_EQ(recorder->log, "P0");

    // A restart from PLAY takes the loop count of the outer call.
    auto b = animation(2);
    recorder->log.clear();
    bool restarted = false;
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::PLAY && !restarted) {
            restarted = true;
            b->seekAndPlay(1, 5);
        }
    };
    b->seekAndPlay(0, 2);
    run(4, kFrame * 1.01);
    EXPECT_EQ(recorder->log, "P0 P1 F1 F1 F0 F1 X1");

    // A stop from FRAME drops the rest of a long step.
    auto c = animation(10);
    recorder->log.clear();
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::FRAME && e.frame() == 2) {
            c->stop();
        }
    };
    c->play();
    run(1, 0.5);
    EXPECT_EQ(c->frameIndex(), 2);
    EXPECT_EQ(recorder->log, "P0 F0 F1 F2 F2 S2");
}

TEST_F(AnimationTest, ThePassVisitsLatestFirstAndNeverTwice)
{
    auto older = animation(1, 1, "older");
    auto newer = animation(1, 1, "newer");
    auto late = animation(3, 1, "late");
    older->play();
    newer->play();
    std::string order;
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::FINISH) {
            order += e.animation()->id() + " ";
            if (e.animation() == newer.get()) {
                late->play();  // Joins at the head: first advanced in the next pass.
            }
        }
    };
    run(1, kFrame * 1.01);
    EXPECT_EQ(order, "newer older ");
    EXPECT_EQ(late->frameIndex(), 0);
    run(1, kFrame * 1.01);
    EXPECT_EQ(late->frameIndex(), 1);

    // One listener stopping the animation next in the list: it is passed over.
    auto first = animation(5, 1, "first");
    auto second = animation(5, 1, "second");
    late->stop();
    second->play();
    first->play();  // Head: first, then second.
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::FRAME && e.animation() == first.get()) {
            second->stop();
            second->play();  // Restarted during the pass: waits for the next one.
        }
    };
    run(1, kFrame * 1.01);
    EXPECT_EQ(first->frameIndex(), 1);
    EXPECT_EQ(second->frameIndex(), 0);
}

TEST_F(AnimationTest, StopAllPauseAllAndDisposal)
{
    auto a = animation(4);
    auto b = animation(4);
    auto keep = animation(4);
    a->play();
    b->play();
    AnimationManager::pause(true);
    EXPECT_TRUE(a->paused());
    EXPECT_FALSE(keep->paused());
    run(5, 0.1);
    EXPECT_EQ(a->frameIndex(), 0);

    recorder->log.clear();
    bool restarted = false;
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() == AnimationEvent::STOP && e.animation() == b.get() && !restarted) {
            restarted = true;
            keep->play();  // Started during stop-all: stopped in turn.
        }
    };
    AnimationManager::stop();
    EXPECT_EQ(AnimationManager::first(), nullptr);
    EXPECT_EQ(recorder->log, "F0 S0 P0 F0 F0 S0 F0 S0");
    EXPECT_FALSE(keep->playing());

    // Disposing a playing animation sends nothing and takes it off the list; twice is harmless.
    recorder->log.clear();
    a->play();
    a->dispose();
    a->dispose();
    EXPECT_EQ(recorder->log, "P0 F0");
    EXPECT_EQ(AnimationManager::first(), nullptr);
    EXPECT_FALSE(a->frame());
    EXPECT_EQ(a->frameCount(), 4);

    EXPECT_THROW(make<Animation>("empty", "", frameList(0), 0, 0, 1.0), base::Error);
    EXPECT_THROW(b->renderTo(nullptr, nullptr, 3), base::Error);
}

// An animation played, stopped, sought or drawn after it was disposed is a screen's fault: nothing
// plays, and each is counted with the caught errors, naming the animation.
TEST_F(AnimationTest, ADisposedAnimationPlayedOrDrawnIsACaughtError)
{
    std::vector<std::string> caught;
    base::log::setErrorHook([&caught](std::string_view text) { caught.emplace_back(text); });
    auto hand = animation(4, 1, "hand");
    hand->seekAndPlay(1);
    hand->dispose();
    recorder->log.clear();

    hand->play();
    hand->seekAndPlay(2);
    hand->seekAndStop(0);
    hand->setPivotX(3);  // draws again
    EXPECT_FALSE(hand->playing());
    EXPECT_EQ(recorder->log, "");
    run(3, kFrame);
    EXPECT_EQ(AnimationManager::first(), nullptr);
    EXPECT_EQ(caught, (std::vector<std::string>{"Animation.doAction(): animation is disposed - hand",
                                                "Animation.doAction(): animation is disposed - hand",
                                                "Animation.doAction(): animation is disposed - hand",
                                                "Animation.render(): animation is disposed - hand"}));
    EXPECT_EQ(base::log::errorCount(), 4);
    base::log::resetErrors();
}

TEST_F(AnimationTest, StopAllStopsEachOnceWhenListenersRestartThem)
{
    // One restarts itself from its STOP; two restart each other.
    auto self = animation(4, 1, "self");
    auto a = animation(4, 1, "a");
    auto b = animation(4, 1, "b");
    std::map<std::string, int> stops;
    recorder->hook = [&](const AnimationEvent& e) {
        if (e.type() != AnimationEvent::STOP) {
            return;
        }
        ++stops[e.animation()->id()];
        if (e.animation() == self.get()) {
            self->play();
        } else if (e.animation() == a.get()) {
            b->play();
        } else if (e.animation() == b.get()) {
            a->play();
        }
    };
    for (const auto& x : {self, a, b}) {
        x->play();
    }
    AnimationManager::stop();
    EXPECT_EQ(stops, (std::map<std::string, int>{{"self", 1}, {"a", 1}, {"b", 1}}));
    // The latest started stops first: b (whose STOP finds a still playing), then a (whose STOP
    // restarts b), then self. What a listener restarted plays on, listed, and moves.
    EXPECT_TRUE(self->playing());
    EXPECT_TRUE(b->playing());
    EXPECT_FALSE(a->playing());
    std::vector<std::string> listed;
    for (Animation* x = AnimationManager::first(); x != nullptr; x = x->next) {
        listed.push_back(x->id());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"self", "b"}));
    run(1, kFrame);
    EXPECT_EQ(self->frameIndex(), 1);
    recorder->hook = nullptr;
    AnimationManager::stop();
    EXPECT_EQ(AnimationManager::first(), nullptr);
}

TEST_F(AnimationTest, DuplicateStartsAfresh)
{
    auto a = make<Animation>("walk", "hero", frameList(3), 4, 5, 1.5);
    a->setListener(recorder);
    a->seekAndPlay(2);
    auto copy = a->duplicateAnimation();
    EXPECT_EQ(copy->id(), "walk");
    EXPECT_EQ(copy->tag(), "hero");
    EXPECT_EQ(copy->pivotX(), 4);
    EXPECT_EQ(copy->pivotY(), 5);
    EXPECT_DOUBLE_EQ(copy->speed(), 1.5);
    EXPECT_EQ(copy->atlasAnimation(), a->atlasAnimation());
    EXPECT_EQ(copy->frameIndex(), 0);
    EXPECT_FALSE(copy->playing());
    EXPECT_EQ(copy->listener(), nullptr);
}

}  // namespace
