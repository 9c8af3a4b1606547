#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/support/KitStage.h"
#include "units/unit8/common/Kit.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::shared::common::CommonLayout;
using units::shared::common::Script;

/// A script over unit 8's overlay on the stage, and a journal of when each callback ran.
class ScriptTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit8::common::CommonData>();
        data->loadResources();
        layout = data->layout_all();
        layout->setMode(CommonLayout::MODE_HOME_HELP);
        scene->addNode(layout);
        target = data->reference_home();
        target->setPosition(300, 200);
        scene->addNode(target);
        script = base::make<Script>(scene.get(), layout);
    }
    void TearDown() override
    {
        script->reset();
        script = nullptr;
        layout = nullptr;
        target = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    /// A callback that notes its name and the game time.
    Script::Action note(std::string name)
    {
        return [this, name] { journal.push_back({name, now()}); };
    }
    /// The time at which `name` ran, -1 if it did not.
    double at(const std::string& name) const
    {
        for (const auto& [n, t] : journal) {
            if (n == name) {
                return t;
            }
        }
        return -1;
    }

    base::Ref<units::unit8::common::CommonData> data;
    base::Ref<CommonLayout> layout;
    base::Ref<velbric::core::Node> target;
    base::Ref<Script> script;
    std::vector<std::pair<std::string, double>> journal;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(ScriptTest, AStoryboardPlaysItsStepsInOrderOnTheFrameClock)
{
    const double start = now();
    script->layout(CommonLayout::MODE_SKIP_HAND)
        .handPosition(700, 600)
        .call(note("shown"))
        .handTarget(target, 1, true)
        .call(note("tapped"))
        .wait(0.5)
        .blink(target)
        .call(note("blinked"))
        .onFinish(note("finished"));
    EXPECT_NEAR(script->end(), 1 + Script::kTap + 0.5 + 1.05, 1e-9);
    script->play();
    EXPECT_TRUE(script->playing());
    EXPECT_NEAR(at("shown"), start, 1e-9);  // The callbacks at time 0 run inside play.
    EXPECT_TRUE(layout->hand()->visible());
    EXPECT_FALSE(layout->home()->visible());
    EXPECT_TRUE(layout->skip_top_left()->visible());
    EXPECT_EQ(layout->hand()->x(), 700);

    run(0.5);
    EXPECT_GT(layout->hand()->x(), 300);  // Half-way along its glide onto the target's centre.
    EXPECT_LT(layout->hand()->x(), 700);
    run(0.55);
    EXPECT_NEAR(layout->hand()->x(), target->getBounds(scene.get()).x + target->getBounds(scene.get()).width / 2, 1e-3);
    run(3);
    EXPECT_NEAR(at("tapped") - start, 1 + Script::kTap, 2 * kFrame);
    EXPECT_NEAR(at("blinked") - start, 1 + Script::kTap + 0.5 + 1.05, 2 * kFrame);
    EXPECT_GE(at("finished"), at("blinked"));
    EXPECT_FALSE(script->playing());
    // The end hid the hand again and emptied the timeline.
    EXPECT_FALSE(layout->hand()->visible());
    EXPECT_EQ(layout->hand()->rotation(), Script::kHandRotation);
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(script->end(), 0);
}

TEST_F(ScriptTest, ASkipStopsWhereItStandsAndCallsTheHookOnce)
{
    int skips = 0;
    script->wait(1).call(note("late")).onFinish(note("finished")).onSkip([&] { ++skips; });
    script->play();
    run(0.3);
    script->skip();
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(script->playing());
    run(2);
    EXPECT_EQ(at("late"), -1);
    EXPECT_EQ(at("finished"), -1);
    script->skip();  // Not playing: the hook is gone and nothing happens.
    EXPECT_EQ(skips, 1);
}

}  // namespace
