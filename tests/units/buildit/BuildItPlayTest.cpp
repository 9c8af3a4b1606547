/*
 * Plays unit 9's toy building through simulated touches and checks what is shown, said and placed,
 * and when. A test opens a toy from the workshop with openToy, waits for the intro to end, drags
 * pieces with dropAt or dropOn and reads the building's placed list, its script and the sounds.
 * heard() is used as a record that each call empties, so a bare call clears what came before the
 * moment under test. Many timed checks come in pairs, just before and just after the expected
 * moment. Run memory decides whether the hand teaches the build, so it is reset for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/WorkshopMemory.h"
#include "units/unit9/activity/buildit/BuildIt.h"
#include "units/unit9/activity/buildit/Fitting.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::activity::Activity;
using units::unit9::activity::WorkshopMemory;
using units::unit9::activity::buildit::BuildIt;
using units::unit9::activity::buildit::BuildItMemory;
using velbric::core::Node;
using velbric::core::NodeGroup;
namespace fitting = units::unit9::activity::buildit::fitting;

// The car has to stay first: the test that builds every toy in one run expects the hand's lesson
// at the first build and ties it to the car.
constexpr const char* kToys[] = {"car", "bear", "box", "helicopter", "dragon", "house", "robot", "rocket"};

/// Unit 9's toy building played by touches on the simulated device, on the unit's built content,
/// opened from the workshop's toy blueprints, in each language.
class BuildItPlay : public units_testing::DriveStage, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // Run memory is reached through static calls and would carry over from the test before, so
        // it is cleared before the program starts.
        units::shared::RunMemory::resetAll();
        WorkshopMemory::get().hubToured = true;
        ASSERT_TRUE(link(9));
        startProgram({.seed = 5, .language = GetParam(), .drawFrames = false});
    }
    // Null when another scene is current, so the waits below use it to ask whether the workshop is
    // open. build() casts a reference instead and throws std::bad_cast outside the building.
    static Activity* hub() { return dynamic_cast<Activity*>(current()); }
    static BuildIt& build() { return dynamic_cast<BuildIt&>(*current()); }
    bool hubReady()
    {
        return waitFor(
            [] { return hub() != nullptr && current()->touchable() && !kidora::Kidora::instance()->loading(); }, 15);
    }
    /// Opens the workshop on the bench of the toy and lays its blueprint there; the building opens
    /// by itself.
    void openToy(const std::string& toy)
    {
        // These four toys lie on screen3, whose bench has index 2; any other name is looked for on
        // screen4, index 3.
        const bool third = toy == "car" || toy == "bear" || toy == "box" || toy == "helicopter";
        // Set before the workshop opens, so that it can start at the right bench. When it is open
        // already, as after a finished toy, the strokes below turn it to the bench.
        WorkshopMemory::get().screen = third ? "screen3" : "screen4";
        if (hub() == nullptr) {
            run("open 9 activity");
        }
        ASSERT_TRUE(hubReady());
        const int bench = third ? 2 : 3;
        while (hub()->current() != bench) {
            // A finger that goes left brings a higher bench index, one that goes right a lower
            // one. The half second lets the turn end before the index is read again.
            const float way = hub()->current() < bench ? -300 : 300;
            stroke(600, 330, 600 + way, 330, 8, 0.02);
            run("wait 0.5");
        }
        tapNode(*hub()->screen(hub()->current()).group->getNodeByTag(toy, false));
        ASSERT_TRUE(waitFor(
            [&] {
                return dynamic_cast<BuildIt*>(current()) != nullptr && build().toy() == toy && current()->touchable();
            },
            10))
            << toy;
    }
    bool introOver()
    {
        return waitFor([] { return !build().script()->playing(); }, 20);
    }
    // Child 0 of a group is the piece in the tray and the children from 1 on are the places it may
    // fill, which is why the loop over places starts at 1.
    static NodeGroup& group(int index) { return dynamic_cast<NodeGroup&>(build().pieces()->getNodeAt(index)); }
    static bool filled(const Node& place)
    {
        const auto& placed = build().placed();
        // placed() holds bare ids while a node's id can carry a copy number: car_wheel_1#12 has to
        // become car_wheel_1, or a filled place would count as free and be dropped on again.
        return std::ranges::find(placed, std::string(fitting::baseId(place.id()))) != placed.end();
    }
    /// A finger takes `piece` by its middle and lets it go where its top left corner is at (x, y):
    /// the piece hangs with the middle of its bottom edge at the finger.
    void dropAt(const Node& piece, float x, float y)
    {
        const auto b = piece.getBounds(current());
        const auto [cx, cy] = centre(piece);
        // The finger ends where the hanging piece's bottom middle belongs. A piece 70 wide and 60
        // high meant for (100, 200) needs the finger at (135, 260).
        stroke(cx, cy, x + b.width / 2, y + b.height, 6, 0.02);
    }
    void dropOn(const Node& piece, const Node& place)
    {
        const auto b = place.getBounds(current());
        dropAt(piece, b.x, b.y);
    }
    /// Drags every piece the child may take onto the first free place of its group.
    void buildAll()
    {
        // Twenty drops bound the loop, so a piece that will not go in ends in a failed check
        // below, not in a hang. The groups are searched afresh each time, because a placed piece
        // changes which of them wait.
        for (int guard = 0; guard < 20 && !build().complete(); ++guard) {
            if (guard > 0) {
                run("wait 0.4");  // the last piece's glide or blink
            }
            NodeGroup* next = nullptr;
            for (int i = 0; i < build().pieces()->nodeCount() && next == nullptr; ++i) {
                if (BuildIt::waiting(group(i))) {
                    next = &group(i);
                }
            }
            ASSERT_NE(next, nullptr) << "a piece waits while the toy is unfinished";
            for (int p = 1; p < next->nodeCount(); ++p) {
                if (!filled(next->getNodeAt(p))) {
                    dropOn(next->getNodeAt(0), next->getNodeAt(p));
                    break;
                }
            }
        }
        EXPECT_TRUE(build().complete());
    }
    /// The toy finished: the toy fades in 1 s after its last piece and plays twice, then the
    /// workshop comes back on the toy's bench.
    void seeItFinished(const std::string& toy)
    {
        // Time is counted from the call, so it has to follow the last drop without a wait between.
        // At 0.9 s the finished toy must still be unseen, at 1.35 s fully shown.
        const double last = now();
        EXPECT_FALSE(build().commonLayout()->help()->touchable()) << "no help once the toy is done";
        waitUntil(last + 0.9);
        EXPECT_EQ(build().completed()->alpha(), 0);
        waitUntil(last + 1.35);
        EXPECT_EQ(build().completed()->alpha(), 1);
        EXPECT_NEAR(build().screen()->dock()->y(), BuildIt::kDockDrop, 1e-6) << "the tray has gone down";
        EXPECT_FALSE(build().commonLayout()->help()->visible());
        run("wait 0.6");
        shot("buildit_" + toy + "_finished_" + GetParam());
        ASSERT_TRUE(waitFor([] { return hub() != nullptr; }, 15)) << toy << " goes back to the workshop";
        ASSERT_TRUE(hubReady());
    }
};

TEST_P(BuildItPlay, TheCarsFirstBuildTeachesSnapsAt20By20HelpsTheThirdMissAndStagesTheCabin)
{
    // Run memory is empty, so this is the run's first build and the hand teaches it; tests that
    // set taught get no hand.
    openToy("car");
    std::vector<double> times;
    auto said = heard(&times);
    ASSERT_TRUE(has(said, "vo_sw28_letshelpmipopbuild")) << "the intro line";
    EXPECT_FALSE(build().commonLayout()->help()->visible()) << "back only while the intro plays";
    const auto& hand = build().commonLayout()->hand();
    ASSERT_TRUE(waitFor([&] { return hand->visible(); }, 6)) << "the hand shows the first build";
    NodeGroup& wheel = group(1);
    ASSERT_EQ(wheel.tag(), "tutorial");
    const float homeY = wheel.getNodeAt(0).y();
    run("wait 1.5");
    EXPECT_LT(wheel.getNodeAt(0).y(), homeY - 50) << "the hand carries the tutorial's piece";
    shot(std::string("buildit_car_tutorial_") + GetParam());
    run("wait 0.6");
    EXPECT_FALSE(hand->visible());
    EXPECT_EQ(wheel.getNodeAt(0).y(), homeY) << "and the piece is back in the tray";
    ASSERT_TRUE(introOver());
    said = heard();
    EXPECT_TRUE(has(said, "vo_sw29_nowyoubuild"));
    EXPECT_TRUE(build().commonLayout()->help()->visible()) << "back and help after \"now you build\"";
    EXPECT_TRUE(build().commonLayout()->back()->visible());

    // 20 x 19 over the first wheel's place misses; 20 x 20 snaps in with the solid's name.
    const Node& firstPlace = wheel.getNodeAt(1);
    const auto p = firstPlace.getBounds(current());
    const auto w = wheel.getNodeAt(0).getBounds(current());
    // With a place at x 300 and a wheel 70 wide the left edge goes to 250, so the right edge ends
    // at 320, 20 inside; the same sum with 19 puts the bottom edge one short.
    dropAt(wheel.getNodeAt(0), p.x - w.width + 20, p.y - w.height + 19);
    said = heard();
    EXPECT_TRUE(build().placed().empty());
    ASSERT_EQ(said.size(), 1U);
    const std::string firstLine = said[0];
    run("wait 0.35");
    EXPECT_EQ(wheel.getNodeAt(0).y(), homeY) << "a missed piece glides back in 0.3 s";
    dropAt(wheel.getNodeAt(0), p.x - w.width + 20, p.y - w.height + 20);
    EXPECT_EQ(build().placed(), std::vector<std::string>{"car_wheel_1"});
    EXPECT_TRUE(has(heard(), "mvo_nb6_button_cylinder"));

    // Another wheel on the cabin's place misses however well it covers it; its third miss puts it
    // into its first free place 1 s later.
    NodeGroup& second = group(3);
    const Node& cabinPlace = group(0).getNodeAt(1);
    // Misses are counted for each piece. The first wheel has missed once already, yet help comes
    // at the third miss of this one, not at the third in all.
    dropOn(second.getNodeAt(0), cabinPlace);
    said = heard();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0], firstLine) << "two pieces' first misses say different lines";
    const std::string secondLine = said[0];
    run("wait 0.4");
    dropOn(second.getNodeAt(0), cabinPlace);
    EXPECT_TRUE(heard().empty()) << "the second miss says nothing";
    run("wait 0.4");
    dropOn(second.getNodeAt(0), cabinPlace);
    EXPECT_EQ(heard(), std::vector<std::string>{"vo_sw11_letmehelp"});
    const double third = now();
    waitUntil(third + 0.9);
    EXPECT_EQ(build().placed().size(), 1U);
    waitUntil(third + 1.1);
    EXPECT_EQ(build().placed(), (std::vector<std::string>{"car_wheel_1", "car_wheel_2"}));
    EXPECT_TRUE(has(heard(), "mvo_nb6_button_cylinder"));

    // Two of the wheels and base in: the cabin shows and the trestle under the base goes.
    Node& cabin = group(0).getNodeAt(0);
    EXPECT_TRUE(cabin.visible());
    auto& base = dynamic_cast<NodeGroup&>(group(2).getNodeAt(0));
    EXPECT_FALSE(base.getNodeAt(2).visible());
    run("wait 1.1");
    EXPECT_EQ(cabin.alpha(), 1) << "the cabin has blinked in";

    // The base's first miss, high above its place, says the third line of the rotation.
    dropAt(base, 330, 50);
    said = heard();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0], firstLine);
    EXPECT_NE(said[0], secondLine);
    EXPECT_TRUE(build().placed().size() == 2U && said[0].starts_with("vo_tf9_")) << said[0];
    run("wait 0.4");
    shot(std::string("buildit_car_half_") + GetParam());
    buildAll();
    said = heard();
    EXPECT_TRUE(has(said, "mvo_nb6_button_rectprism")) << testing::PrintToString(said);
    seeItFinished("car");
    EXPECT_TRUE(has(heard(), "sfx_carhonk"));
    EXPECT_EQ(hub()->current(), 2) << "on the car's bench";
}

TEST_P(BuildItPlay, AnUntouchedBuildIsShownThePiecesHelpedWithOneThenShownBackAndLeftInPeace)
{
    units::shared::RunMemory::of(9).get<BuildItMemory>().taught = true;
    openToy("rocket");
    ASSERT_TRUE(introOver());
    EXPECT_FALSE(build().commonLayout()->hand()->visible()) << "no hand on a later build";
    // The ladder of prompts counts from the end of the intro, the first one due after 7 s without
    // a touch.
    const double start = now();
    heard();
    waitUntil(start + 6.9);
    EXPECT_TRUE(heard().empty());
    waitUntil(start + 7.1);
    std::vector<double> times;
    auto said = heard(&times);
    ASSERT_EQ(said, std::vector<std::string>{"vo_sw29_moveshapesfrombottom"}) << "the first prompt at 7 s";
    EXPECT_TRUE(tween::isTweening(build().screen()->dock())) << "the tray blinks";
    // Start plus duration gives the line's end, from which the next wait counts. If the prompt
    // began at 7 s and lasted 3 s, help would be due at 20 s.
    const double line1 = times[0] + build().data().audio_vo_sw29_moveshapesfrombottom()->duration();
    waitUntil(line1 + 9.9);
    EXPECT_TRUE(heard().empty());
    waitUntil(line1 + 10.1);
    times.clear();
    said = heard(&times);
    ASSERT_EQ(said, std::vector<std::string>{"vo_sw11_letmehelp"}) << "10 s after its line, help with a piece";
    const double line2 = times[0] + build().data().audio_vo_sw11_letmehelp()->duration();
    waitUntil(line2 + 0.1);
    EXPECT_EQ(build().placed().size(), 1U) << "a piece placed after the line";
    waitUntil(line2 + 6.9);
    said = heard();
    EXPECT_FALSE(has(said, "vo_sw5_tapthisbuttontogoback"));
    waitUntil(line2 + 7.1);
    EXPECT_TRUE(has(heard(), "vo_sw5_tapthisbuttontogoback")) << "the back button 7 s later";
    EXPECT_TRUE(tween::isTweening(build().commonLayout()->back()));
    run("wait 40");
    EXPECT_TRUE(heard().empty()) << "then nothing until a touch";

    // A touch starts the ladder over; the last piece, placed by the prompt, finishes the toy and
    // leaves nothing to prompt or help with.
    NodeGroup* next = nullptr;
    for (int i = 0; i < build().pieces()->nodeCount() && next == nullptr; ++i) {
        next = BuildIt::waiting(group(i)) ? &group(i) : nullptr;
    }
    ASSERT_NE(next, nullptr);
    dropOn(next->getNodeAt(0), next->getNodeAt(1));
    ASSERT_EQ(build().placed().size(), 2U);
    // 25 s leave room for the waits of 7 s and 10 s and for both lines. One piece came from help
    // and one from the drag, so this is the third.
    ASSERT_TRUE(waitFor([] { return build().complete(); }, 25)) << "the prompts place the last piece";
    EXPECT_FALSE(build().idle().running()) << "no prompt after the toy is done";
    heard();
    tapNode(*build().commonLayout()->help());
    EXPECT_FALSE(build().script()->playing()) << "help has nothing left to show";
    EXPECT_FALSE(has(heard(), "vo_sw29_moveshapesfrombottom"));
    ASSERT_TRUE(waitFor([] { return hub() != nullptr; }, 15)) << "the finished toy goes back to the workshop";
}

TEST_P(BuildItPlay, EveryToyIsBuiltByTouchesToItsEndAndASecondVisitHasNoHand)
{
    // All eight toys are built in one run without a restart, so what the first build taught is
    // still known at the others.
    for (const char* toy : kToys) {
        SCOPED_TRACE(toy);
        openToy(toy);
        ASSERT_TRUE(introOver()) << toy;
        const auto said = heard();
        EXPECT_EQ(std::string(toy) == "car", has(said, "vo_sw29_nowyoubuild")) << toy << ": the hand only at first";
        buildAll();
        seeItFinished(toy);
    }
}

TEST_P(BuildItPlay, BackAtEveryMomentLeadsToTheBenchWithObjectsTexturesAndOpenFilesLevel)
{
    nlohmann::ordered_json first;
    enum class Moment { Intro, Drag, Glide, Finished, Idle };
    int visit = 0;
    // Intro stands twice because the first visit just sets the figures to compare with; the second
    // one is the first that is compared.
    for (const Moment moment :
         {Moment::Intro, Moment::Intro, Moment::Drag, Moment::Glide, Moment::Finished, Moment::Idle}) {
        openToy("rocket");
        if (moment == Moment::Intro) {
            run("wait 1");
        } else {
            ASSERT_TRUE(introOver());
        }
        NodeGroup& nose = group(2);
        const auto [x, y] = centre(nose.getNodeAt(0));
        if (moment == Moment::Drag) {
            // The finger stays down while back is pressed, so the building closes with a piece in
            // hand; it is lifted afterwards.
            run("down 1 " + std::to_string(x) + " " + std::to_string(y));
            run("move 1 " + std::to_string(x) + " " + std::to_string(y - 200));
        } else if (moment == Moment::Glide) {
            // Let go far from its place, the nose glides home for 0.3 s; back comes 0.1 s or so
            // into that.
            stroke(x, y, 100, 100, 3, 0.02);
            run("wait 0.1");
        } else if (moment == Moment::Finished) {
            buildAll();
            run("wait 1.6");
            ASSERT_EQ(build().completed()->alpha(), 1);
        } else if (moment == Moment::Idle) {
            // Eight seconds reach past the first prompt at 7 s while its line is still being said.
            run("wait 8");
            ASSERT_TRUE(build().script()->playing()) << "a prompt plays";
        }
        run("key back");
        if (moment == Moment::Drag) {
            run("up 1");
        }
        ASSERT_TRUE(waitFor([] { return hub() != nullptr; }, 5)) << "back leads to the workshop";
        ASSERT_TRUE(hubReady());
        run("wait 2");
        const auto stats = units_testing::settledStats(*driver);
        if (visit++ == 0) {
            first = stats;  // the first visit fills what is kept for the run
            continue;
        }
        EXPECT_TRUE(units_testing::sameFigures(first, stats)) << "after visit " << visit;
    }
}

TEST_P(BuildItPlay, APieceHeldStillPast7SecondsGoesHomeAsThePromptTakesTheScreen)
{
    units::shared::RunMemory::of(9).get<BuildItMemory>().taught = true;
    openToy("rocket");
    ASSERT_TRUE(introOver());
    const Node& nose = group(2).getNodeAt(0);
    const float homeX = nose.x();
    const float homeY = nose.y();
    const auto [x, y] = centre(nose);
    // No lift follows, so the finger still holds the piece when the prompt comes: a held finger
    // that does not move counts as idle.
    run("down 1 " + std::to_string(x) + " " + std::to_string(y));
    run("move 1 " + std::to_string(x - 200) + " " + std::to_string(y - 250));
    run("wait 7.5");
    EXPECT_TRUE(build().script()->playing()) << "the first prompt";
    EXPECT_EQ(nose.x(), homeX);
    EXPECT_EQ(nose.y(), homeY) << "the piece is back in the tray";
    // The late lift must not count as a drop, as the prompt has already taken the piece away.
    run("up 1");
    EXPECT_TRUE(build().placed().empty());
}

TEST_P(BuildItPlay, AMissingSceneFileIsNamedTheBenchStaysAndBackLeadsToTheMenu)
{
    expectCaughtErrors();
    linkWithout(9, "buildit.dat");
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    WorkshopMemory::get().screen = "screen3";
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    // Tapped directly, because openToy would wait for a building that cannot open here.
    tapNode(*hub()->screen(hub()->current()).group->getNodeByTag("car", false));
    run("wait 4");
    ASSERT_NE(hub(), nullptr) << "the workshop stays";
    EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& e) {
        return e.find("buildit.dat") != std::string::npos;
    })) << "the message names the file";
    const auto tree = run("tree");
    ASSERT_TRUE(tree.contains("alert")) << "the grown-up is told";
    EXPECT_EQ(tree["alert"]["id"], 336);
    run("answer 0");
    run("key back");
    EXPECT_TRUE(waitFor([] { return current() != nullptr && current()->getNodeByTag("activity") != nullptr; }, 8))
        << "back leads to the unit's menu";
}

// Every test above runs once per language; the parameter is part of the picture names too, which
// keeps the two runs apart.
INSTANTIATE_TEST_SUITE_P(Languages, BuildItPlay, testing::Values("en", "es"));

}  // namespace
