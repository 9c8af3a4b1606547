#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clocks.h"
#include "platform/TimerQueue.h"
#include "render/Bitmap.h"
#include "render/DisplayObject.h"
#include "render/Stage.h"
#include "render/TextField.h"
#include "units/shared/common/Properties.h"
#include "units/support/KitStage.h"

namespace {

using units::shared::common::Properties;

/// A game's tunables as the games declare them.
class PropertiesGame : public Properties {
public:
    std::int32_t _round = 9;
    double _speed = 0.3;
    std::int32_t _errors = 10;
    double _zoom = 1;
    std::uint32_t _seed = 3;
    bool _sound = true;
    std::string _name = "x";

    PropertiesGame()
    {
        tunable("_round", _round, {.label = "Round", .min = "1", .max = "10"});
        tunable("_speed", _speed, {.label = "Speed of the clouds", .min = "0.1", .tag = "level2"});
        tunable("_errors", _errors, {.label = "Errors", .max = "8", .tag = "level1"});
        tunable("_zoom", _zoom, {.label = "Zoom", .tag = "level2", .inc = 0.5});
        tunable("_seed", _seed, {.inc = 1});
        tunable("_sound", _sound, {.label = "Sound"});
        tunable("_name", "String", [this] { return _name; }, {.label = "Name"});
    }
};

class PropertiesTest : public kit_testing::KitStage {
protected:
    /// The centre of a panel element, in screen pixels.
    static render::Point centre(const render::DisplayObject* o)
    {
        const auto b = o->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void press(const render::DisplayObject* o)
    {
        const auto p = centre(o);
        touch(platform::TouchPhase::Began, p.x, p.y);
        step();
    }
    void release(const render::DisplayObject* o)
    {
        const auto p = centre(o);
        touch(platform::TouchPhase::Ended, p.x, p.y);
        step();
    }
    void click(const render::DisplayObject* o)
    {
        press(o);
        release(o);
    }
    [[nodiscard]] const Properties::Row& row(const std::string& name) const
    {
        for (const auto& r : props->rows()) {
            if (r.name == name) {
                return r;
            }
        }
        throw std::runtime_error("no row " + name);
    }
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            auto pixels = device->display().readPixels();
            render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba)).savePng(std::string(dir) + "/" + name);
        }
    }
    base::Ref<PropertiesGame> props = base::make<PropertiesGame>();
};

TEST_F(PropertiesTest, TheTagPicksTheRowsUnderATitleInTheOrderOfTheNames)
{
    props->show("level2");
    EXPECT_EQ(props->title()->text(), "LEVEL2");
    std::vector<std::string> names;
    std::vector<float> ys;
    for (const auto& r : props->rows()) {
        names.push_back(r.name);
        ys.push_back(r.y);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"_name", "_round", "_seed", "_sound", "_speed", "_zoom"}));
    EXPECT_EQ(ys.front(), 110);
    EXPECT_EQ(ys.back(), 410);
    const float column = props->labelColumn();
    shot("unitkit-tuning-panel.png");
    click(props->closeButton());

    props->show();
    EXPECT_EQ(props->title(), nullptr);
    EXPECT_EQ(props->rows().size(), 7u);
    EXPECT_EQ(props->rows().front().name, "_errors");
    EXPECT_EQ(props->rows().front().y, 50);
    EXPECT_EQ(props->labelColumn(), column);  // As wide whatever the filter.
    EXPECT_GT(column, 100);
    click(props->closeButton());
}

TEST_F(PropertiesTest, StepsStopAtTheirBounds)
{
    props->show();
    click(row("_round").more);
    EXPECT_EQ(props->_round, 10);
    click(row("_round").more);
    EXPECT_EQ(props->_round, 10);  // 11 lies past the bound: the bound is stored.
    EXPECT_EQ(row("_round").value->text(), "10");
    click(row("_speed").less);
    click(row("_speed").less);
    EXPECT_EQ(props->_speed, 0.1);  // 0.3 - 0.1 - 0.1 lies just below 0.1: the bound, exactly.
    EXPECT_EQ(row("_speed").value->text(), "0.100");
    click(row("_errors").more);
    EXPECT_EQ(props->_errors, 8);  // Above its bound already: a plus stores the bound.
    click(row("_zoom").more);
    EXPECT_EQ(props->_zoom, 1.5);
    click(row("_seed").less);
    EXPECT_EQ(props->_seed, 2u);
    EXPECT_EQ(row("_seed").value->text(), "2.000");
    click(row("_seed").less);
    click(row("_seed").less);
    click(row("_seed").less);
    EXPECT_EQ(props->_seed, 4294967295u);  // Unbounded whole numbers wrap.
    click(props->closeButton());
}

TEST_F(PropertiesTest, AHeldButtonRepeatsFasterUntilItIsReleased)
{
    props->show();
    const auto& speed = row("_zoom");
    press(speed.more);
    EXPECT_EQ(props->_zoom, 1.5);
    run(0.6);
    EXPECT_EQ(props->_zoom, 1.5);
    run(0.1);
    EXPECT_EQ(props->_zoom, 2.0);  // The second step, 666.7 ms after the press.
    run(1.1);
    EXPECT_LT(props->_zoom, 1 + 0.5 * 10);  // Each pause two thirds of the one before ...
    EXPECT_GT(props->_zoom, 1 + 0.5 * 4);
    run(0.4);
    EXPECT_GT(props->_zoom, 1 + 0.5 * 25);  // ... and from about 2 s on, a step at every turn of the timers.
    release(speed.more);
    const double held = props->_zoom;
    run(1);
    EXPECT_EQ(props->_zoom, held);
    // Pressed again, it starts over with the long pause.
    press(speed.more);
    run(0.6);
    EXPECT_EQ(props->_zoom, held + 0.5);
    // Sliding onto the close button and letting go there ends the repeat and closes the panel.
    const auto p = centre(props->closeButton());
    touch(platform::TouchPhase::Moved, p.x, p.y);
    step();
    release(props->closeButton());
    EXPECT_FALSE(props->showing());
    const double closed = props->_zoom;
    run(1);
    EXPECT_EQ(props->_zoom, closed);
}

// Held, a row takes 19 steps of its own size in the shrinking pauses; from the 20th on, one step a
// turn of the timers, each is 1 % longer than the one before: 1.01 times the row's step, then 1.01
// squared, and so on. The timers are turned one pass at a time here, each pass at the time its
// earliest timer is due, so that every step shows on its own.
TEST_F(PropertiesTest, FromTheTwentiethStepOnEachStepOfAHeldButtonGrowsByOnePercent)
{
    props->show();
    const auto& zoom = row("_zoom");  // steps of 0.5 from 1
    press(zoom.more);
    auto& timers = dynamic_cast<platform::TimerQueue&>(device->timers());
    auto& clock = dynamic_cast<platform::VirtualClock&>(device->clock());
    const double pressed = clock.now();
    std::vector<double> values{props->_zoom};
    std::vector<double> times{pressed};
    while (values.size() < 22) {
        const double due = timers.nextDue();
        ASSERT_GE(due, 0) << "the repeat stopped after " << values.size() << " steps";
        clock.advance(due - clock.now());
        timers.runDue();
        values.push_back(props->_zoom);
        times.push_back(clock.now() - pressed);
    }
    for (std::size_t n = 1; n <= 19; ++n) {
        EXPECT_DOUBLE_EQ(values[n - 1], 1 + (0.5 * static_cast<double>(n))) << "step " << n;
    }
    EXPECT_NEAR(times[1], 0.6667, 0.0001) << "the second step";
    EXPECT_NEAR(times[18] - times[17], 0.0007, 0.0001) << "the last pause, the 18th";
    EXPECT_LT(times[18], 2.0) << "the 19th step, just under 2 s after the press";
    EXPECT_DOUBLE_EQ(times[19], times[18]) << "the 20th comes at the next turn, with no pause";
    EXPECT_DOUBLE_EQ(values[19], 10.5 + (0.5 * 1.01)) << "the 20th step";
    EXPECT_DOUBLE_EQ(values[20], values[19] + (0.5 * 1.01 * 1.01)) << "the 21st step";
    EXPECT_DOUBLE_EQ(values[21], values[20] + (0.5 * 1.01 * 1.01 * 1.01)) << "the 22nd step";
    release(zoom.more);
    click(props->closeButton());
}

TEST_F(PropertiesTest, ABooleanTogglesByItsDiscAndClosingCallsTheListenerOnce)
{
    int closed = 0;
    bool touchableWhenCalled = false;
    const int onStage = game->gpuStage()->numChildren();
    props->show(std::nullopt, [&] {
        ++closed;
        touchableWhenCalled = game->touchable();
    });
    EXPECT_FALSE(game->touchable());
    const auto* disc = row("_sound").disc;
    click(disc);
    EXPECT_FALSE(props->_sound);
    EXPECT_EQ(disc->alpha(), 0);
    click(disc);  // Transparent, it still takes the press.
    EXPECT_TRUE(props->_sound);
    EXPECT_EQ(disc->alpha(), 1);
    click(props->closeButton());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(touchableWhenCalled);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(game->gpuStage()->numChildren(), onStage);  // The panel has left the stage.
}

TEST_F(PropertiesTest, DisposingTheTunablesTakesTheirPanelAway)
{
    int closed = 0;
    const int onStage = game->gpuStage()->numChildren();
    props->show("level1", [&] { ++closed; });
    press(row("_round").more);  // Held while the game goes away.
    props->dispose();
    EXPECT_FALSE(props->showing());
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(game->gpuStage()->numChildren(), onStage);
    const auto round = props->_round;
    run(2);
    EXPECT_EQ(props->_round, round);
    EXPECT_EQ(closed, 0);
}

TEST_F(PropertiesTest, TheTextFormListsEveryFieldByName)
{
    EXPECT_EQ(props->toString(), "{_errors: 10, _name: x, _round: 9, _seed: 3, _sound: true, _speed: 0.3, _zoom: 1}");
    struct Nothing : Properties {};
    EXPECT_EQ(base::make<Nothing>()->toString(), "{}");
}

}  // namespace
