#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "support/Testing.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasRegion.h"

namespace {

using base::make;
using base::Ref;
using velbric::assets::Animation;
using velbric::assets::AnimationManager;
using velbric::assets::Sequence;
using velbric::assets::SequenceEvent;
using velbric::assets::SequenceState;

constexpr double kFrame = Animation::FRAME_TIME;

Ref<Animation> animation(int frames)
{
    auto list = make<velbric::assets::TextureAtlasAnimation>(nullptr, "l");
    for (int i = 0; i < frames; ++i) {
        list->addFrame(make<velbric::assets::TextureAtlasRegion>(nullptr, 0, 0, 4, 4), 0, 0);
    }
    return make<Animation>("a", "", list, 0, 0, 1.0);
}

/// Writes every event as "<name>(<state id>)" and runs an optional hook.
class Recorder : public base::Object, public velbric::assets::SequenceListener {
public:
    void onSequenceEvent(const SequenceEvent& event) override
    {
        static constexpr const char* kNames[] = {"PLAY", "STOP", "FINISH"};
        log += (log.empty() ? "" : " ") + std::string(kNames[event.type()]) + "(" + event.state()->id() + ")";
        if (hook) {
            hook(event);
        }
    }
    std::string log;
    std::function<void(const SequenceEvent&)> hook;
};

class SequenceTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // walk: A (6 frames, factor 1) then B (4 frames, factor 2); hop: one of 3; Rest: none.
        std::vector<Ref<SequenceState>> states{
            make<SequenceState>("Walk", std::vector{animation(6), animation(4)}, std::vector{1.0, 2.0}),
            make<SequenceState>("hop", std::vector{animation(3)}, std::vector{1.0}),
            make<SequenceState>("Rest", std::vector<Ref<Animation>>{}, std::vector<double>{}),
        };
        sequence = make<Sequence>("hero", "", std::move(states), 1.0);
        sequence->setListener(recorder);
    }
    void TearDown() override
    {
        sequence->dispose();  // Takes its animations off the manager's list before the next test.
        EngineTest::TearDown();
    }
    static void run(double seconds, double step = 1.0 / 60)
    {
        for (double t = step / 2; t < seconds; t += step) {
            AnimationManager::update(step);
        }
    }
    Ref<Recorder> recorder = make<Recorder>();
    Ref<Sequence> sequence;
};

TEST_F(SequenceTest, PlaysTheStatesAnimationsInTurnThenFinishes)
{
    sequence->setState(0);
    EXPECT_EQ(recorder->log, "PLAY(walk)");
    EXPECT_EQ(sequence->state()->index(), 0);
    run(0.5 + kFrame * 0.5);
    EXPECT_EQ(sequence->animation(), sequence->state()->animations()[1].get());
    EXPECT_DOUBLE_EQ(sequence->animation()->speed(), 2.0);
    double before = 0;  // The time of the last step before FINISH.
    int steps = 0;
    while (sequence->playing() && steps++ < 100) {
        before = sequence->time();
        AnimationManager::update(1.0 / 60);
    }
    EXPECT_NEAR(before, 0.5 + 4 * kFrame, 2.0 / 60);              // One step of B short of its end.
    EXPECT_NEAR(steps / 60.0, 1.0 / 6 - kFrame * 0.5, 2.0 / 60);  // B lasts 1/6 s.
    EXPECT_EQ(recorder->log, "PLAY(walk) FINISH(walk)");
    EXPECT_FALSE(sequence->playing());
    EXPECT_EQ(sequence->stateIndex(), 0);  // Stays current after FINISH.
    EXPECT_EQ(sequence->time(), 0);

    recorder->log.clear();
    sequence->setState(-1);  // After FINISH: no STOP.
    EXPECT_EQ(recorder->log, "");
    EXPECT_EQ(sequence->state(), nullptr);
}

TEST_F(SequenceTest, LoopsRestartsAndIdsInAnyCase)
{
    sequence->setState(1, 2);  // Twice, then FINISH.
    run(3 * kFrame * 1.5);
    EXPECT_TRUE(sequence->playing());
    run(3 * kFrame);
    EXPECT_EQ(recorder->log, "PLAY(hop) FINISH(hop)");

    recorder->log.clear();
    sequence->setState(1);
    run(kFrame * 1.2);
    sequence->setStateById("HOP");  // Same state while playing: STOP, PLAY, from the start.
    EXPECT_EQ(recorder->log, "PLAY(hop) STOP(hop) PLAY(hop)");
    EXPECT_EQ(sequence->animation()->frameIndex(), 0);

    recorder->log.clear();
    sequence->setStateById("rest");  // No animations: current, not playing, silent.
    EXPECT_EQ(recorder->log, "STOP(hop)");
    EXPECT_EQ(sequence->stateIndex(), 2);
    EXPECT_FALSE(sequence->playing());
    EXPECT_FALSE(sequence->hitTest(1, 1));
    sequence->setStateById("nobody");
    EXPECT_EQ(sequence->stateIndex(), -1);
}

TEST_F(SequenceTest, ListenersChangeStateFromFinishAndOutsideStopsAreSilent)
{
    // From FINISH the next state starts at once, in the same pass.
    recorder->hook = [&](const SequenceEvent& e) {
        if (e.type() == SequenceEvent::FINISH && e.state()->id() == "hop") {
            sequence->setState(0);
        }
    };
    sequence->setState(1);
    run(3 * kFrame + 0.01);
    EXPECT_EQ(recorder->log, "PLAY(hop) FINISH(hop) PLAY(walk)");
    EXPECT_EQ(sequence->stateIndex(), 0);
    EXPECT_EQ(sequence->animation()->frameIndex(), 0);
    EXPECT_TRUE(sequence->animation()->playing());

    // Stop-all: nothing sent, the state stays, a later change sends no STOP.
    recorder->hook = nullptr;
    recorder->log.clear();
    AnimationManager::stop();
    EXPECT_FALSE(sequence->playing());
    EXPECT_EQ(sequence->stateIndex(), 0);
    sequence->setState(1);
    EXPECT_EQ(recorder->log, "PLAY(hop)");

    // Pause: a new state plays unpaused; pausing every animation leaves the flag alone.
    sequence->pause(true);
    sequence->setState(0);
    EXPECT_FALSE(sequence->paused());
    AnimationManager::pause(true);
    EXPECT_FALSE(sequence->paused());
    EXPECT_TRUE(sequence->animation()->paused());
}

TEST_F(SequenceTest, SpeedAppliesNowAndLaterAndCopiesStandAlone)
{
    sequence->setState(0);
    run(0.5 + kFrame * 0.5);  // B plays.
    sequence->setSpeed(0.5);
    EXPECT_DOUBLE_EQ(sequence->animation()->speed(), 1.0);
    sequence->setState(0);
    EXPECT_DOUBLE_EQ(sequence->animation()->speed(), 0.5);

    auto copy = sequence->duplicateSequence();
    EXPECT_EQ(copy->stateCount(), 3);
    EXPECT_EQ(copy->stateIndex(), -1);
    EXPECT_NE(copy->states()[0]->animations()[0], sequence->states()[0]->animations()[0]);
    EXPECT_DOUBLE_EQ(copy->states()[0]->speed(1), 2.0);

    auto playing = sequence->animation();
    sequence->dispose();
    sequence->dispose();
    EXPECT_TRUE(playing->disposed());
    EXPECT_EQ(AnimationManager::first(), nullptr);
    EXPECT_EQ(recorder->log, "PLAY(walk) STOP(walk) PLAY(walk)");
}

}  // namespace
