#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/LineEnds.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/Scene.h"
#include "velbric/core/TouchEvent.h"

namespace {

using units::shared::game::Delays;
using units::shared::game::LineEnds;

/// A screen that steps its delays in its update, as every game does, and hands the test its
/// touches and its steps.
class Screen : public velbric::core::Scene {
public:
    Screen() : delays(*this) { setTouchInternalListener(true); }
    void update(double seconds) override
    {
        delays.advance(seconds);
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
    std::function<void()> onTouch;
    std::function<void()> onStep;  // Once, at the next update.
};

/// The delays of a screen on the stage, set from each place a game sets them in a frame.
class DelaysTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        screen = base::make<Screen>();
        game->setScene(screen);
        screen->setTouchable(true);
        step();
        data = base::make<units::unit0::game::GameData>();
        data->loadResources();
        ends = base::make<LineEnds>();
    }
    void TearDown() override
    {
        velbric::assets::AudioManager::stop();
        ends->dispose();
        ends = nullptr;
        data->dispose();
        data = nullptr;
        screen = nullptr;
        KitStage::TearDown();
    }
    /// Sets a wait of `seconds` now; keeps the frame it was set in and the one it ran in.
    void wait(double seconds)
    {
        setIn = game->frame();
        screen->delays.after(seconds, [this] { ranIn = game->frame(); });
    }

    base::Ref<Screen> screen;
    base::Ref<units::unit0::game::GameData> data;
    base::Ref<LineEnds> ends;
    std::uint64_t setIn = 0;
    std::uint64_t ranIn = 0;
};

/// Touches are handled and lines end before the update steps the delays; a wait set there counts
/// from that frame as one set in the update does: one second is sixty frames, four are 240.
TEST_F(DelaysTest, AWaitFallsDueItsLengthAfterTheFrameItIsSetInWhateverSetsIt)
{
    const auto line = base::cast<velbric::assets::Audio>(data->getAudioById("vo_ft_choosealevel"));
    const struct {
        const char* start;
        std::function<void(double)> set;
    } starts[] = {
        {"a touch", [this](double s) { screen->onTouch = [this, s] { wait(s); }; }},
        {"a line's end", [&, this](double s) { ends->play(line, [this, s] { wait(s); }); }},
        {"a step", [this](double s) { screen->onStep = [this, s] { wait(s); }; }},
        {"a delay's own run", [this](double s) { screen->delays.after(0.5, [this, s] { wait(s); }); }},
    };
    for (const auto& start : starts) {
        for (const double seconds : {1.0, 4.0}) {
            const std::string what = std::string(start.start) + ", " + std::to_string(seconds) + " s";
            setIn = ranIn = 0;
            screen->onTouch = nullptr;
            start.set(seconds);
            touch(platform::TouchPhase::Began, 500, 400);
            step();
            touch(platform::TouchPhase::Ended, 500, 400);
            for (int frame = 0; frame < 60 * 12 && ranIn == 0; ++frame) {
                step();
            }
            ASSERT_NE(setIn, 0U) << what << ": set";
            ASSERT_NE(ranIn, 0U) << what << ": ran";
            EXPECT_EQ(ranIn - setIn, static_cast<std::uint64_t>(seconds * 60)) << what;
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
