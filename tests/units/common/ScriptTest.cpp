#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "units/shared/UnitScene.h"
#include "units/support/KitStage.h"
#include "units/unit12/common/Kit.h"
#include "units/unit8/common/Kit.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/Button.h"

namespace {

using units::shared::common::CommonLayout;
using units::shared::common::Script;

constexpr double kFrame = 1.0 / 60;

/// A voice line whose scene file gives it `seconds` (the click's sound stands in for the words).
base::Ref<velbric::assets::Audio> line(double seconds)
{
    auto clip = base::make<velbric::assets::Audio>(
        "vo_line", "",
        velbric::assets::AudioLocales{
            {"en",
             {.file = std::string(KIDORA_CONTENT_DIR) + "/unit8/data/common/sfx_button.ogg", .duration = seconds}}},
        "en", velbric::assets::AudioType::VOICE);
    clip->loadResources();
    return clip;
}

/// A script over unit 8's overlay on the stage, and a journal of when each callback ran.
class ScriptTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        // The stand-in click is shorter than the lengths the lines are given, and says so when it ends.
        base::log::setErrorHook([](std::string_view text) {
            if (text.find("sfx_button.ogg: the file ends at") == std::string_view::npos) {
                ADD_FAILURE() << "caught error: " << std::string(text);
            }
        });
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
    /// Plays the script from between frames, as a line's end or a timer would, and returns the
    /// game time its clock starts from: the end of the next frame, whose step it leaves out.
    double playFromHere()
    {
        script->play();
        return now() + kFrame;
    }
    /// A callback that notes its name and the game time.
    Script::Action note(std::string name)
    {
        return [this, name = std::move(name)] { journal.push_back({name, now()}); };
    }
    /// The time at which `name` first ran, -1 if it did not.
    [[nodiscard]] double at(const std::string& name) const
    {
        for (const auto& [n, t] : journal) {
            if (n == name) {
                return t;
            }
        }
        return -1;
    }
    [[nodiscard]] int count(const std::string& name) const
    {
        int n = 0;
        for (const auto& entry : journal) {
            n += entry.first == name ? 1 : 0;
        }
        return n;
    }
    [[nodiscard]] float centreX(const velbric::core::Node& node) const
    {
        const auto b = node.getBounds(scene.get());
        return b.x + b.width / 2;
    }

    base::Ref<units::unit8::common::CommonData> data;
    base::Ref<CommonLayout> layout;
    base::Ref<velbric::core::Node> target;
    base::Ref<Script> script;
    std::vector<std::pair<std::string, double>> journal;
};

TEST_F(ScriptTest, AStoryboardPlaysItsStepsInOrderOnTheFrameClock)
{
    const double played = now();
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
    const double start = playFromHere();
    EXPECT_TRUE(script->playing());
    EXPECT_NEAR(at("shown"), played, 1e-9);  // The callbacks at time 0 run inside play.
    EXPECT_TRUE(layout->hand()->visible());
    EXPECT_FALSE(layout->home()->visible());
    EXPECT_TRUE(layout->skip_top_left()->visible());
    EXPECT_EQ(layout->hand()->x(), 700);

    run(0.5);
    EXPECT_GT(layout->hand()->x(), 300);  // Half-way along its glide onto the target's centre.
    EXPECT_LT(layout->hand()->x(), 700);
    run(0.55);
    EXPECT_NEAR(layout->hand()->x(), centreX(*target), 1e-3);
    run(3);
    EXPECT_NEAR(at("tapped") - start, 1 + Script::kTap, kFrame);
    EXPECT_NEAR(at("blinked") - start, 1 + Script::kTap + 0.5 + 1.05, kFrame);
    EXPECT_GE(at("finished"), at("blinked"));
    EXPECT_FALSE(script->playing());
    // The end hid the hand again and emptied the timeline.
    EXPECT_FALSE(layout->hand()->visible());
    EXPECT_EQ(layout->hand()->rotation(), Script::kHandRotation);
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(script->end(), 0);
}

TEST_F(ScriptTest, StepsAndBlocksTakeTheirLengths)
{
    struct Case {
        const char* what;
        std::function<void(Script&)> build;
        double length;
    };
    auto other = data->reference_help();
    scene->addNode(other);
    const std::vector<Case> cases{
        {"waits of no length", [](Script& s) { s.wait().wait(-1).wait(0).wait(2 - 3.5); }, 0},
        {"an empty block closed after 0.25 s", [](Script& s) { s.async().wait(0.25); }, 0.25},
        {"steps in a block closed at once", [&](Script& s) { s.async().move(other, 0, 0, 2).wait(0); }, 0},
        {"a glide with a tap in sequence", [](Script& s) { s.handMove(10, 10, 0.5, true); }, 0.5 + Script::kTap},
        {"a jump onto a target with a tap", [&](Script& s) { s.handTarget(target, 0, true); }, Script::kTap},
        {"a line and a glide with a tap: the block counts from the tap",
         [&](Script& s) { s.async().audio(line(2.0)).handTarget(target, 1, true).wait(); }, 3.0},
        {"a line, a glide with a tap, closed 0.6 s after the tap",
         [&](Script& s) { s.async().audio(line(2.0)).handMove(5, 5, 1, true).wait(0.6); }, 1.6},
        {"a second async leaves out what came before it",
         [&](Script& s) { s.async().handMove(5, 5, 0.75).move(other, 0, 0, 0.75).async().audio(line(0.5)).wait(); },
         0.5},
        {"blinks", [&](Script& s) { s.blink(other, 1).blink(other).blinkAlpha(other, 0); }, 0.15 + 1.05},
        {"two glow pulses", [&](Script& s) { s.glow(other, 0x00FF00, 2); }, 2},
        {"a line sequence with gaps", [](Script& s) { s.audioSequence(0.5, line(1.0), line(2.0)); }, 3.5},
        {"a line sequence back to back", [](Script& s) { s.audioSequence(0, line(1.0), line(2.0)); }, 3.0},
        {"a scale of no length", [&](Script& s) { s.scale(other, 2, 0); }, 0},
        {"set steps", [&](Script& s) { s.setVisible(other, target).setAlpha(other, 0.5).setScale(other, 2); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = base::make<Script>(scene.get(), layout);
        c.build(*s);
        EXPECT_NEAR(s->end(), c.length, 1e-9);
        s->reset();
    }
    // Without an overlay the hand steps place nothing, and the others work.
    auto bare = base::make<Script>(scene.get());
    bare->handMove(100, 100, 1, true).handClick().layout(5);
    EXPECT_EQ(bare->end(), 0);
    bare->move(other, 1, 1, 1).audio(line(0.5));
    EXPECT_NEAR(bare->end(), 1.5, 1e-9);
    bare->reset();
}

TEST_F(ScriptTest, TheTapInABlockComesOnArrivalAndWhatFollowsStartsThere)
{
    const double played = now();
    auto other = data->reference_help();
    other->setPosition(600, 500);
    scene->addNode(other);
    script->handVisible()
        .async()
        .audio(line(2.0))
        .call(note("block"))
        .handMove(400, 400, 1, true)
        .call(note("after tap"))
        .blink(other)
        .wait()
        .call(note("next"));
    const double start = playFromHere();
    run(4);
    EXPECT_NEAR(at("block"), played, 1e-9);
    EXPECT_NEAR(at("after tap") - start, 1, kFrame);
    EXPECT_NEAR(at("next") - start, 1 + 2.0, kFrame);
    EXPECT_EQ(layout->hand()->x(), 400);
    EXPECT_TRUE(other->visible());
}

TEST_F(ScriptTest, AChainOfTimedStepsKeepsItsWrittenTotal)
{
    // Lengths on the frame grid and off it, lines and blocks among them: each step ends within a
    // frame of the sum written before it, however long the chain.
    script->wait(3).call(note("1"));
    script->wait(0.8).call(note("2"));
    script->audio(line(1.234)).call(note("3"));
    script->wait(0.31).call(note("4"));
    script->async().audio(line(2.0)).wait(0.45).call(note("5"));
    script->blink(target).call(note("6"));
    script->wait(0.02).call(note("7"));
    script->wait(0.1).call(note("8"));
    script->handMove(10, 10, 0.77, true).call(note("9"));
    script->wait(2.2).call(note("10"));
    const std::vector<double> lengths{3, 0.8, 1.234, 0.31, 0.45, 1.05, 0.02, 0.1, 0.77 + Script::kTap, 2.2};
    const double start = playFromHere();
    run(12);
    double total = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        total += lengths[i];
        const std::string step = std::to_string(i + 1);
        ASSERT_EQ(count(step), 1) << step;
        EXPECT_GE(at(step) - start, total - 1e-9) << "step " << step << " ended early";
        EXPECT_LE(at(step) - start, total + kFrame + 1e-9) << "step " << step << " ended late";
    }
}

TEST_F(ScriptTest, OneTimeRunsPerFrameAndNoneIsSkipped)
{
    script->call(note("a")).wait(0.004).call(note("b")).wait(0.004).call(note("c"));
    script->play(false, false);
    EXPECT_EQ(count("a"), 1);
    step();  // The frame it was started in, which its clock leaves out.
    EXPECT_EQ(count("b"), 0);
    step();
    EXPECT_EQ(count("b"), 1);
    EXPECT_EQ(count("c"), 0);
    step();
    EXPECT_EQ(count("c"), 1);
    EXPECT_FALSE(script->playing());
}

TEST_F(ScriptTest, AnEmptyScriptEndsInsidePlay)
{
    layout->hand()->setVisible(true);
    script->onFinish(note("finished"));
    script->play();
    EXPECT_FALSE(script->playing());
    EXPECT_EQ(count("finished"), 1);
    EXPECT_FALSE(layout->hand()->visible());  // The UI reset ran.
    script->play();                           // Emptied at its end: the finish callback is gone.
    EXPECT_EQ(count("finished"), 1);
}

TEST_F(ScriptTest, PlayWhilePlayingChangesNothingAndAnOpenBlockClosesFirst)
{
    script->async().wait(0.5);  // A closed pause, then an open block with a long move.
    script->async().move(target, 10, 10, 2);
    script->play();
    EXPECT_NEAR(script->end(), 2.5, 1e-9);  // The block was closed before the UI reset went on.
    script->play();
    EXPECT_NEAR(script->end(), 2.5, 1e-9);
    EXPECT_THROW(script->call(note("late")), base::Error);  // Nothing is placed while playing.
    run(3);
    EXPECT_FALSE(script->playing());
    EXPECT_EQ(target->x(), 10);
}

TEST_F(ScriptTest, AnIdleHintWaitsAgainAfterEveryTouch)
{
    // The hint pattern: a wait, then the hand; skip(false) on a touch, restart when it ends.
    int hints = 0;
    script->wait(3).call([&] { ++hints; }).handVisible().handClick().wait(1);
    script->play(false, false);
    run(2);
    script->skip(false);
    run(1);
    script->restart(false, false);
    run(2.5);
    EXPECT_EQ(hints, 0);
    run(1);
    EXPECT_EQ(hints, 1);
    run(2);
    EXPECT_FALSE(script->playing());
    script->restart(false, false);  // Kept its steps: it plays again.
    run(3.2);
    EXPECT_EQ(hints, 2);
}

TEST_F(ScriptTest, ATimerCountsAgainFromATouch)
{
    int ends = 0;
    script->reset().wait(30).onFinish([&] { ++ends; }).play();
    run(20);
    script->restart(false);
    run(20);
    EXPECT_EQ(ends, 0);
    run(11);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScriptTest, AFinishCallbackMayBuildAndPlayTheScriptAgain)
{
    int rounds = 0;
    std::function<void()> build = [&] {
        script->audioSequence(0.2, line(0.3), line(0.3)).onFinish([&] {
            if (++rounds < 3) {
                script->reset();
                build();
                script->play();
            }
        });
    };
    build();
    script->play();
    run(3);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(script->playing());
}

TEST_F(ScriptTest, StopAndSkipAndResetEachLeaveWhatTheyShould)
{
    int skips = 0;
    script->wait(1).call(note("late")).onFinish(note("finished")).onSkip([&] { ++skips; });
    script->stop(true);  // Not playing: nothing, not even the reset.
    EXPECT_NEAR(script->end(), 1, 1e-9);

    script->play();
    run(0.3);
    script->skip(false);  // Keeps steps, hooks and finish callbacks.
    EXPECT_EQ(skips, 1);
    script->restart(false, false);
    run(1.2);
    EXPECT_EQ(count("late"), 1);
    EXPECT_EQ(count("finished"), 1);

    script->restart();
    run(0.2);
    script->skip();  // Resets: the hook is still called once, then gone.
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(script->end(), 0);
    script->skip();
    EXPECT_EQ(skips, 2);

    // A scene switch stops every animator: no finish callbacks, no UI reset.
    layout->hand()->setVisible(true);
    script->wait(1).onFinish(note("finished again"));
    script->play();
    velbric::animator::AnimatorManager::stop();
    EXPECT_FALSE(script->playing());
    run(2);
    EXPECT_EQ(count("finished again"), 0);
    EXPECT_TRUE(layout->hand()->visible());
}

TEST_F(ScriptTest, StepAnimationsOutliveTheirBlockUntilAReset)
{
    target->setAlpha(1);
    script->async().fadeOut(target, 2).wait(0).call(note("after"));
    script->play();
    run(0.5);
    EXPECT_FALSE(script->playing());  // The script ended; its fade goes on.
    const float half = target->alpha();
    EXPECT_LT(half, 1);
    EXPECT_GT(half, 0);
    run(0.5);
    EXPECT_LT(target->alpha(), half);
    script->reset();
    const float stopped = target->alpha();
    run(0.5);
    EXPECT_EQ(target->alpha(), stopped);
    EXPECT_EQ(script->animatorCount(), 0u);
}

TEST_F(ScriptTest, AGlowPulsesAndGoes)
{
    script->glow(target, 0x00FF00, 2);
    script->play(false);
    run(0.4);
    auto glow = base::cast<velbric::filters::GlowFilter>(target->filter());
    ASSERT_TRUE(glow);
    EXPECT_NEAR(glow->alpha(), 1, 0.05);
    run(1.7);
    EXPECT_FALSE(target->filter());
    script->restart(false);  // Every run pulses again.
    run(1.4);
    EXPECT_TRUE(target->filter());
}

TEST_F(ScriptTest, ATouchThatBeginsSkipsTheTutorial)
{
    // A scene that forwards its touches to its tutorial, as the games do.
    auto background = data->reference_help();
    background->setScale(20);  // Covers the stage, so a touch anywhere reaches the scene.
    background->setPosition(512, 384);
    scene->addNodeAt(background, 0);
    struct Forward : velbric::core::TouchListener, base::Object {
        Script* script = nullptr;
        void onTouchEvent(velbric::core::TouchEvent& e) override { script->touch(e); }
    };
    auto forward = base::make<Forward>();
    forward->script = script.get();
    background->setTouchListener(forward.get());

    bool skipped = false;
    script->layout(CommonLayout::MODE_SKIP_HAND).handVisible().wait(5).onSkip([&] { skipped = true; });
    script->onTouch([this] { script->skip(); });
    script->play();
    touch(platform::TouchPhase::Began, 800, 700);
    step();
    EXPECT_TRUE(skipped);
    EXPECT_FALSE(script->playing());
    EXPECT_FALSE(layout->hand()->visible());
    touch(platform::TouchPhase::Ended, 800, 700);
    step();
}

// Each point of a target's bounds, exact and in whole units: in whole units the near edge is cut
// toward zero first, then the point (10 + 10.5 gives 20, not the centre 21 cut), a negative one
// up to zero as well, never down.
TEST(ScriptAim, TheHandAimsAtTheAlignedPointExactlyOrInWholeUnits)
{
    using velbric::core::Align;
    struct Case {
        velbric::display::Rectangle bounds;
        std::int32_t align;
        int dx, dy;
        double exactX, exactY, wholeX, wholeY;
    };
    const velbric::display::Rectangle between{.x = 10.5F, .y = 20.25F, .width = 21, .height = 41};
    const velbric::display::Rectangle below{.x = -30.75F, .y = -40.5F, .width = 21, .height = 41};
    for (const Case& c : {
             Case{between, Script::kCentre, 0, 0, 21, 40.75, 20, 40},
             Case{between, Script::kCentre, 5, -5, 26, 35.75, 25, 35},
             Case{between, Align::LEFT | Align::BOTTOM, 30, 0, 40.5, 61.25, 40, 61},
             Case{between, Align::RIGHT | Align::TOP, 0, 0, 31.5, 20.25, 31, 20},
             Case{between, Align::HCENTER | Align::BOTTOM, 0, 0, 21, 61.25, 20, 61},
             Case{between, 0, 0, 0, 10.5, 20.25, 10, 20},
             Case{below, Script::kCentre, 3, -2, -17.25, -22, -16, -21},
             Case{below, Align::LEFT | Align::BOTTOM, 30, 0, -0.75, 0.5, 0, 1},
             Case{below, Align::RIGHT | Align::VCENTER, 0, 5, -9.75, -15, -9, -14},
         }) {
        SCOPED_TRACE(testing::Message() << c.bounds.x << " " << c.align << " " << c.dx << " " << c.dy);
        EXPECT_EQ(Script::aim(c.bounds, c.align, c.dx, c.dy), std::make_pair(c.exactX, c.exactY));
        EXPECT_EQ(Script::aim(c.bounds, c.align, c.dx, c.dy, Script::Aim::WholeUnits),
                  std::make_pair(c.wholeX, c.wholeY));
    }
}

/// A scene of unit `N` over its own common kit, kept off the loading screen: what a unit's
/// scripts see of the unit they play in.
template <class Common, int N>
class UnitStand : public units::shared::UnitKidoraScene<Common, N> {
protected:
    void onAddedToStage() override {}
};

// Unit 12's scripts glide the hand and the nodes they move onto a target in whole units, the
// other units' exactly: for each, its own scene, overlay and script, and a target between whole
// units above and below zero, at its centre and at an aligned point moved by offsets.
TEST_F(ScriptTest, EachUnitsScriptsAimAsItsKitDoes)
{
    using velbric::core::Align;
    struct Case {
        float x, y;
        std::int32_t align;
        int dx, dy;
        float unit12X, unit12Y, unit8X, unit8Y;
    };
    const std::vector<Case> cases{
        {10.5F, 20.25F, Script::kCentre, 0, 0, 20, 40, 21, 40.75F},
        {-30.75F, -40.5F, Script::kCentre, 3, -2, -16, -21, -17.25F, -22},
        {-30.75F, 20.25F, Align::LEFT | Align::BOTTOM, 30, 0, 0, 61, -0.75F, 61.25F},
        {10.5F, -40.5F, Align::RIGHT | Align::VCENTER, 0, 5, 31, -14, 31.5F, -15},
    };
    auto run12 = base::make<UnitStand<units::unit12::common::CommonData, 12>>();
    auto run8 = base::make<UnitStand<units::unit8::common::CommonData, 8>>();
    run12->commonData().loadResources();
    run8->commonData().loadResources();
    struct Unit {
        int number;
        velbric::core::NodeGroup* scene;
        base::Ref<CommonLayout> overlay;
    };
    for (const Unit& unit : {Unit{12, run12.get(), run12->commonData().layout_all()},
                             Unit{8, run8.get(), run8->commonData().layout_all()}}) {
        scene->addNode(base::Ref<velbric::core::Node>(unit.scene));
        unit.scene->addNode(unit.overlay);
        auto box = velbric::ui::Button::createPlainButton(21, 41, 0xFFFFFF, 1);
        unit.scene->addNode(box);
        auto mover = velbric::ui::Button::createPlainButton(4, 4, 0xFFFFFF, 1);
        unit.scene->addNode(mover);
        auto aiming = base::make<Script>(unit.scene, unit.overlay);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "unit " << unit.number << " at " << c.x << ", " << c.y << " align " << c.align);
            box->setPosition(c.x, c.y);
            aiming->reset();
            aiming->layout(CommonLayout::MODE_SKIP_HAND)
                .handTarget(box, 0, false, c.align, c.dx, c.dy)
                .moveTo(mover, box, 0, c.align, c.dx, c.dy)
                .wait(0.1);
            aiming->play();
            run(0.05);
            const bool whole = unit.number == 12;
            for (const velbric::core::Node* moved :
                 std::initializer_list<const velbric::core::Node*>{unit.overlay->hand().get(), mover.get()}) {
                EXPECT_FLOAT_EQ(moved->x(), whole ? c.unit12X : c.unit8X);
                EXPECT_FLOAT_EQ(moved->y(), whole ? c.unit12Y : c.unit8Y);
            }
        }
        aiming->reset();
        scene->removeNode(*unit.scene);
    }
    run12->dispose();
    run8->dispose();
}

TEST_F(ScriptTest, OnlyATouchThatBeginsCallsTheTouchHook)
{
    int touches = 0;
    script->wait(2).onTouch([&] { ++touches; });
    script->play();
    // The scene forwards every event; only a new touch counts.
    auto background = data->reference_help();
    background->setScale(20);
    background->setPosition(512, 384);
    scene->addNodeAt(background, 0);
    struct Forward : velbric::core::TouchListener, base::Object {
        Script* script = nullptr;
        void onTouchEvent(velbric::core::TouchEvent& e) override { script->touch(e); }
    };
    auto forward = base::make<Forward>();
    forward->script = script.get();
    background->setTouchListener(forward.get());
    touch(platform::TouchPhase::Began, 700, 500);
    step();
    touch(platform::TouchPhase::Moved, 720, 520);
    step();
    touch(platform::TouchPhase::Ended, 720, 520);
    step();
    EXPECT_EQ(touches, 1);
    run(2.5);  // Not playing any more: touches reach nothing.
    tap(700, 500);
    EXPECT_EQ(touches, 1);
}

TEST_F(ScriptTest, AStepMaySkipItsOwnScript)
{
    int skips = 0;
    script->wait(0.5)
        .call([this] { script->skip(); })
        .call(note("same time"))
        .wait(1)
        .call(note("later"))
        .onSkip([&] { ++skips; })
        .onFinish(note("finished"));
    script->play();
    run(2);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(count("same time"), 1);  // The other callbacks of that time still run.
    EXPECT_EQ(count("later"), 0);
    EXPECT_EQ(count("finished"), 0);
    EXPECT_FALSE(script->playing());
}

TEST_F(ScriptTest, AScriptLetGoWhilePlayingRunsNothingMore)
{
    auto hint = base::make<Script>(scene.get(), layout);
    hint->wait(0.5).call(note("late")).move(target, 0, 0, 1);
    hint->play();
    hint = nullptr;  // The scene replaces its hint.
    run(2);
    EXPECT_EQ(count("late"), 0);
}

// A scene's tree is disposed last child first: the overlay, laid over the content, goes before the
// content whose prompt still plays and is reset as the content goes. That reset leaves the gone
// hand alone (touching it is a caught error) and still cuts the voice.
TEST_F(ScriptTest, APromptResetAfterItsOverlayWentLeavesTheGoneHandAlone)
{
    struct Content : velbric::core::NodeGroup {
        base::Ref<Script> prompt;
        void onDispose() override
        {
            prompt->reset();
            NodeGroup::onDispose();
        }
    };
    auto screen = base::make<velbric::core::NodeGroup>();
    auto content = base::make<Content>();
    auto overlay = data->layout_all();
    screen->addNode(content);
    screen->addNode(overlay);
    scene->addNode(screen);
    auto voice = line(3);
    content->prompt = base::make<Script>(content.get(), overlay);
    content->prompt->layout(CommonLayout::MODE_SKIP_HAND).handMove(100, 100, 0.5, true).audio(voice);
    content->prompt->play();
    run(1);
    ASSERT_TRUE(content->prompt->playing());
    ASSERT_TRUE(voice->playing());

    screen->dispose();
    EXPECT_TRUE(overlay->hand()->disposed());
    EXPECT_FALSE(content->prompt->playing());
    EXPECT_FALSE(voice->playing());
}

TEST_F(ScriptTest, ScriptsOfAGoneOwnerRunNothingMore)
{
    auto owner = base::make<velbric::core::NodeGroup>();
    auto s = base::make<Script>(owner.get(), layout);
    s->wait(0.5).call(note("late"));
    s->play();
    owner->dispose();
    run(1);
    EXPECT_EQ(count("late"), 0);
    s->reset();
}

}  // namespace
