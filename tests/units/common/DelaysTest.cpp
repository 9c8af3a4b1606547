#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Device.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/support/LineStage.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Scene.h"
#include "velbric/core/TouchEvent.h"

namespace {

using units::shared::common::Script;
using units::shared::game::Delays;
using units::shared::game::GameClock;

/// A screen that steps its delays and its clock in its update, as every game does, and hands the
/// test its touches and its steps.
class Screen : public velbric::core::Scene {
public:
    Screen() : delays(*this) { setTouchInternalListener(true); }
    void update(double seconds) override
    {
        delays.advance(seconds);
        clock.advance(seconds);
        if (auto once = std::exchange(onStep, nullptr)) {
            once();
        }
    }
    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        if (onTouch && event.touch().isBegan()) {
            onTouch();
        }
    }

    Delays delays;
    GameClock clock{0};
    std::function<void()> onTouch;
    std::function<void()> onStep;  // Once, at the next update.
};

/// The waits of a screen on the stage (its delays, its clock and a script's wait), started from
/// each place a game starts them in a frame.
class DelaysTest : public kit_testing::LineStage {
protected:
    void SetUp() override
    {
        LineStage::SetUp();
        screen = base::make<Screen>();
        game->setScene(screen);
        screen->setTouchable(true);
        step();
    }
    void TearDown() override
    {
        if (script) {
            script->reset();
            script = nullptr;
        }
        screen = nullptr;
        LineStage::TearDown();
    }
    enum class Kind : std::uint8_t { Delay, Clock, Script };
    /// Starts a wait of `seconds` now; keeps the frame it was started in and the one it ended in.
    void wait(Kind kind, double seconds)
    {
        setIn = game->frame();
        const auto ran = [this] { ranIn = game->frame(); };
        switch (kind) {
            case Kind::Delay:
                screen->delays.after(seconds, ran);
                break;
            case Kind::Clock:
                screen->clock = GameClock(seconds, 0, GameClock::Count::Continuous);
                screen->clock.onEnd = ran;
                screen->clock.start();
                break;
            case Kind::Script:
                if (script) {
                    script->reset();
                }
                script = base::make<Script>(screen.get());
                script->wait(seconds).call(ran).play();
                break;
        }
    }

    base::Ref<Screen> screen;
    base::Ref<Script> script;
    std::uint64_t setIn = 0;
    std::uint64_t ranIn = 0;
};

/// Lines end and timers run before the frame's updates, touches are handled after the animators
/// stepped and before the update steps the delays and the clock; a wait started in any of them
/// counts from that frame as one started in the update does, whatever it is: one second is sixty
/// frames, four are 240.
TEST_F(DelaysTest, AWaitOfEveryKindEndsItsLengthAfterTheFrameItIsStartedInWhateverStartsIt)
{
    const auto line = this->line("vo_ft_choosealevel");
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"a delay", Kind::Delay}, {"a clock", Kind::Clock}, {"a script", Kind::Script}};
    const struct {
        const char* start;
        std::function<void(std::function<void()>)> set;
    } starts[] = {
        {"a touch", [this](auto go) { screen->onTouch = go; }},
        {"a line's end", [&, this](auto go) { ends->play(line, go); }},
        {"a timer", [this](auto go) { device->timers().after(0.5, base::Task(screen.get(), go)); }},
        {"a step", [this](auto go) { screen->onStep = go; }},
        {"a delay's own run", [this](auto go) { screen->delays.after(0.5, go); }},
    };
    for (const auto& kind : kinds) {
        for (const auto& start : starts) {
            for (const double seconds : {1.0, 4.0}) {
                const std::string what =
                    std::string(kind.name) + " after " + start.start + ", " + std::to_string(seconds) + " s";
                setIn = ranIn = 0;
                screen->onTouch = nullptr;
                start.set([this, k = kind.kind, seconds] { wait(k, seconds); });
                touch(platform::TouchPhase::Began, 500, 400);
                step();
                touch(platform::TouchPhase::Ended, 500, 400);
                for (int frame = 0; frame < 60 * 12 && ranIn == 0; ++frame) {
                    step();
                }
                ASSERT_NE(setIn, 0U) << what << ": started";
                ASSERT_NE(ranIn, 0U) << what << ": ended";
                EXPECT_EQ(ranIn - setIn, static_cast<std::uint64_t>(seconds * 60)) << what;
            }
        }
    }
}

/// A wait set before the frame's step and one set after it, for the same second of frames, run
/// together; the time left of the first reads its whole length until its frame has stepped.
TEST_F(DelaysTest, WaitsOfOneLengthSetInOneFrameRunTogetherAndReportTheirWholeLength)
{
    std::string ran;
    Delays::Id touched = 0;
    screen->onTouch = [&] {
        touched = screen->delays.after(1, [&] { ran += "touch "; });
        EXPECT_DOUBLE_EQ(screen->delays.left(touched), 1);
        screen->onStep = [&] {
            EXPECT_DOUBLE_EQ(screen->delays.left(touched), 1) << "the frame's step left it whole";
            screen->delays.after(1, [&] { ran += "step"; });
        };
    };
    touch(platform::TouchPhase::Began, 500, 400);
    step(60);
    EXPECT_EQ(ran, "");
    step();
    EXPECT_EQ(ran, "touch step");
}

}  // namespace
