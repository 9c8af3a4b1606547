/*
 * Plays the workshop's hub, its unfolding screen and its picture screen on a simulated device and
 * checks nodes, guide and sounds after each touch. The helpers read the live scene through
 * current(), so a test waits with hubReady() or unfoldReady() before it calls hub() or unfold().
 * Times are counted from now() or from a line that was heard, and most are checked just before and
 * just after the expected moment with waitUntil(). heard() hands over the sounds since its last
 * call, so a bare heard() throws away what came before. WorkshopMemory flags set before the hub
 * opens leave out the tour or the tutorial.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/Guide.h"
#include "units/unit9/activity/WorkshopMemory.h"
#include "units/unit9/activity/unfoldit/Unfoldit.h"
#include "units/unit9/augmentedreality/AugmentedReality.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::activity::Activity;
using units::unit9::activity::WorkshopMemory;
using units::unit9::activity::unfoldit::Unfoldit;

/// Unit 9's toy workshop played by touches on the simulated device, on the unit's built content,
/// from the unit's menu, in each language.
class WorkshopPlay : public units_testing::DriveStage, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // What is kept for a run would otherwise pass from one test to the next, and a hubToured
        // flag set by one would rob another of its tour. Tests set their flags in the body, after
        // this.
        units::shared::RunMemory::resetAll();
        // A fatal failure in SetUp() keeps the test body from running, so no test plays on without
        // the unit's content.
        ASSERT_TRUE(link(9));
        startProgram({.seed = 5, .language = GetParam(), .drawFrames = false});
    }
    // Looks the scene up afresh on each call, so it follows changes of scene. The reference cast
    // throws std::bad_cast if another scene is current, and current() must not be null.
    static Activity& hub() { return dynamic_cast<Activity&>(*current()); }
    static Unfoldit& unfold() { return dynamic_cast<Unfoldit&>(*current()); }
    // The pointer cast gives nullptr while another scene or none is current, and the && then stops
    // before touchable() is asked.
    bool hubReady()
    {
        // The loading screen's white goes last.
        return waitFor(
            [] {
                return dynamic_cast<Activity*>(current()) != nullptr && current()->touchable() &&
                       !kidora::Kidora::instance()->loading();
            },
            15);
    }
    // Touchable does not mean that the start has finished playing; unfoldShape() waits for the
    // script as well.
    bool unfoldReady()
    {
        return waitFor([] { return dynamic_cast<Unfoldit*>(current()) != nullptr && current()->touchable(); }, 10);
    }
    /// A finger on the strip's background, moved by `dx`.
    void swipe(float dx) { stroke(600, 330, 600 + dx, 330, 8, 0.02); }
    // Looks only in the current page's group and dereferences what it finds, so the strip must
    // already have turned to the page with that shape. If another shape has to leave the bench
    // first, callers wait longer than the 1.1 s given here.
    void tapBlueprint(const std::string& tag)
    {
        tapNode(*hub().screen(hub().current()).group->getNodeByTag(tag, false));
        run("wait 1.1");  // the carry, and the strip's rest after a tap
    }
    // Compares the position exactly, so a shape still being carried gives false, as does an empty
    // bench.
    static bool onBench(const std::string& tag)
    {
        const auto& bench = hub().screen(hub().current()).bench;
        return bench && bench->tag() == tag && bench->x() == Activity::kBenchX && bench->y() == Activity::kBenchY;
    }
    /// The knob's centre on the stage, and a slide of it by `dx`.
    void slideKnob(float dx)
    {
        // The centre is read at each call, so the finger lands on the knob wherever the last slide
        // or arrow left it.
        const auto [x, y] = centre(*unfold().slider()->slider_button());
        stroke(x, y, x + dx, y, 12, 0.03);
    }
    /// Opens the unfolding of a shape lying on the bench, past its start.
    void unfoldShape(const std::string& shape)
    {
        tapNode(*hub().screen(hub().current()).icons->icon_alien_jumping());
        // An ASSERT in a helper leaves only the helper, and the calling test goes on.
        ASSERT_TRUE(unfoldReady()) << shape;
        EXPECT_EQ(unfold().shape(), shape);
        // The test of the idle prompts counts its seconds from the moment this returns.
        ASSERT_TRUE(waitFor([] { return !unfold().script()->playing(); }, 20)) << "the start ends";
    }
    /// Unfolds the shape fully with the knob, hears the end, and folds it back.
    void unfoldAndFold()
    {
        const std::string shape = unfold().shape();
        // Begins at whatever frame is showing, such as 1 for the pyramid after its arrow checks.
        // Each tap has to move the frame on, or the loop would not end.
        while (unfold().frame() < unfold().steps().last() / 2) {
            tapNode(*unfold().slider()->button_right());
        }
        shot("unfold_" + shape + "_half_" + GetParam());
        // 450 is longer than the whole track of 390, so the knob runs into the end from any
        // starting frame; the slide of -450 below reaches 0 in the same way.
        slideKnob(450);
        EXPECT_EQ(unfold().frame(), unfold().steps().last()) << shape << " lies open";
        EXPECT_TRUE(unfold().narrating());
        EXPECT_NEAR(unfold().slider()->slider_button()->x(), 390, 1e-6);
        ASSERT_TRUE(waitFor([] { return !unfold().narrating(); }, 15)) << "the end narration ends";
        // Alpha 0 alone could be the low point between two flashes, so the tween must be gone too.
        EXPECT_TRUE(
            waitFor([] { return unfold().outline()->alpha() == 0 && !tween::isTweening(unfold().outline()); }, 6))
            << "the outline ends its flashes transparent";
        slideKnob(-450);
        EXPECT_EQ(unfold().frame(), 0) << shape << " folds back";
    }
    void back()
    {
        // The hub counts as back only when it is touchable and the loading is over, so callers can
        // read hub() right after this.
        tapNode(*unfold().commonLayout()->back());
        ASSERT_TRUE(hubReady());
    }
};

// The steps build on each other: the page, the shape on the bench and the tutorial already taught
// carry over from one to the next, so they cannot be reordered freely. Memory starts out cleared,
// which is why the tour plays first and the first unfolding teaches.
TEST_P(WorkshopPlay, FromTheMenuTheTourSwipesUnfoldsEveryShapeAndComesBackToTheSameBench)
{
    run("open 9");
    ASSERT_TRUE(waitFor(
        [] { return current() != nullptr && current()->getNodeByTag("activity") != nullptr && current()->touchable(); },
        40));
    tapNode(*current()->getNodeByTag("activity"));
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) != nullptr; }, 15)) << "the button lights";
    ASSERT_TRUE(hubReady());
    shot(std::string("workshop_tour_") + GetParam());

    // The tour: the hand at L, the strip out at L + 3 and back at L + 5, the tap at L + 7.
    std::vector<double> times;
    // times[i] is the moment at which ids[i] was heard.
    const auto ids = heard(&times);
    // Stays negative if the line was never heard, which the assertion after the loop catches.
    double start = -1;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == "vo_sw1_letsexplore3dshapes") {
            start = times[i];
        }
    }
    ASSERT_GE(start, 0) << "the tour speaks first";
    // L is the end of the spoken line, worked out from the clip's own length and not from a fixed
    // number. If the line starts at 2 s and lasts 3.5 s, L is 5.5 and the strip slides out from
    // 8.5 to 9.5.
    const double L = start + hub().data().audio_vo_sw1_letsexplore3dshapes()->duration();
    const auto& hand = hub().commonLayout()->hand();
    waitUntil(L + 0.1);
    EXPECT_TRUE(hand->visible());
    EXPECT_EQ(hub().strip()->x(), 0);
    // Looks 0.1 s after the slide should have ended; the check of the way back leaves the same
    // margin.
    waitUntil(L + 4.1);
    EXPECT_NEAR(hub().strip()->x(), -552, 1) << "out at L + 3 in 1 s";
    waitUntil(L + 6.1);
    EXPECT_NEAR(hub().strip()->x(), 0, 1) << "back at L + 5 in 1 s";
    waitUntil(L + 8.9);
    EXPECT_TRUE(hub().guide().playing());
    waitUntil(L + 9.2);
    EXPECT_FALSE(hub().guide().playing()) << "the tour ends at L + 9";
    EXPECT_TRUE(hub().commonLayout()->home()->visible());
    EXPECT_TRUE(hub().strip()->touchable());

    // Pages: 149 springs back, 150 turns one, never past either end.
    swipe(-149);
    run("wait 0.4");
    EXPECT_EQ(hub().strip()->x(), 0);
    swipe(200);
    run("wait 0.4");
    EXPECT_EQ(hub().strip()->x(), 0);
    // Pages lie 900 apart, so one page turned leaves the strip at -900.
    swipe(-150);
    run("wait 0.4");
    EXPECT_EQ(hub().strip()->x(), -900);
    EXPECT_EQ(hub().current(), 1);

    // The pyramid: book and alien, no sticker; the prism after it sends it home first.
    tapBlueprint("pyramid");
    ASSERT_TRUE(onBench("pyramid"));
    // Refers into the hub scene that is on now. Its last use is to open the unfolding; later steps
    // fetch the icons again through hub().
    const auto& icons = hub().screen(1).icons;
    EXPECT_TRUE(icons->icon_book()->visible());
    EXPECT_TRUE(icons->icon_alien_jumping()->visible());
    EXPECT_FALSE(icons->sticker()->visible());
    // Tapped directly because tapBlueprint() waits 1.1 s, by which time the gap between the two
    // shapes would be over.
    tapNode(*hub().screen(1).group->getNodeByTag("prism", false));
    run("wait 0.3");
    EXPECT_FALSE(onBench("prism")) << "the prism comes 0.5 s after the pyramid has gone";
    run("wait 0.8");
    EXPECT_TRUE(onBench("prism"));
    EXPECT_TRUE(icons->sticker()->visible());
    tapBlueprint("pyramid");
    // The prism has to go home before the pyramid comes, which takes longer than the wait in
    // tapBlueprint().
    run("wait 0.6");
    ASSERT_TRUE(onBench("pyramid"));
    shot(std::string("workshop_pyramid_") + GetParam());

    // The first unfolding of the run teaches, whatever the shape; skip leaves everything at 0.
    tapNode(*icons->icon_alien_jumping());
    // unfoldShape() would not do here: it waits until the start has ended, while skip has to be
    // tapped during the tutorial.
    ASSERT_TRUE(unfoldReady());
    EXPECT_EQ(unfold().shape(), "pyramid");
    EXPECT_TRUE(unfold().commonLayout()->skip_top_left()->visible()) << "the tutorial";
    run("wait 3");
    shot(std::string("unfold_tutorial_") + GetParam());
    tapNode(*unfold().commonLayout()->skip_top_left());
    EXPECT_EQ(unfold().frame(), 0);
    EXPECT_EQ(unfold().slider()->slider_button()->x(), 0);
    tapNode(*unfold().slider()->button_left());
    EXPECT_EQ(unfold().frame(), 0) << "the left arrow at 0 does nothing";
    tapNode(*unfold().slider()->button_right());
    EXPECT_EQ(unfold().frame(), 1) << "the first right arrow after skip shows frame 1";
    unfoldAndFold();
    back();
    EXPECT_EQ(hub().current(), 1) << "back on the same bench";
    EXPECT_TRUE(onBench("pyramid")) << "with the same shape";
    EXPECT_TRUE(has(heard(), "mvo_nb6_button_pyramid")) << "its name again";

    // Every other shape that unfolds, each after an introduction.
    for (const char* shape : {"cylinder", "prism"}) {
        tapBlueprint(shape);
        // A shape that must wait for another to go home arrives later, so the extra time is spent
        // only when it is not there yet.
        if (!onBench(shape)) {
            run("wait 0.6");
        }
        ASSERT_TRUE(onBench(shape));
        unfoldShape(shape);
        EXPECT_TRUE(unfold().commonLayout()->back()->visible()) << "an introduction, not the tutorial";
        unfoldAndFold();
        back();
    }
    // From page 1 at -900 this ends at -600, more than 150 towards the start, so the strip settles
    // on page 0.
    swipe(300);
    run("wait 0.4");
    ASSERT_EQ(hub().current(), 0);
    for (const char* shape : {"cube", "cone"}) {
        tapBlueprint(shape);
        if (!onBench(shape)) {
            run("wait 0.6");
        }
        ASSERT_TRUE(onBench(shape));
        unfoldShape(shape);
        if (std::string(shape) == "cube") {
            // The cube with the arrows: the right arrow to the end, then it does nothing.
            for (int i = 0; i < unfold().steps().last(); ++i) {
                tapNode(*unfold().slider()->button_right());
                if (unfold().frame() == unfold().steps().last() / 2) {
                    shot(std::string("unfold_cube_half_") + GetParam());
                }
            }
            EXPECT_EQ(unfold().frame(), unfold().steps().last());
            EXPECT_TRUE(unfold().narrating());
            shot(std::string("unfold_cube_open_") + GetParam());
            // Taken while the narration is still running. The question must already have been
            // heard at this point, and the later heard() then holds only what followed, including
            // the answer.
            const auto said = heard();
            EXPECT_TRUE(has(said, "vo_sw25_canyouseetheshapes"));
            ASSERT_TRUE(waitFor([] { return !unfold().narrating(); }, 15));
            EXPECT_TRUE(has(heard(), "mvo_sw25_squares"));
            // The narration is over by now, so one started again by this tap would show.
            tapNode(*unfold().slider()->button_right());
            EXPECT_EQ(unfold().frame(), unfold().steps().last());
            EXPECT_FALSE(unfold().narrating()) << "the right arrow at the end does nothing";
            slideKnob(-450);
            EXPECT_EQ(unfold().frame(), 0);
        } else {
            unfoldAndFold();
        }
        back();
    }

    // The sphere offers the book alone.
    tapBlueprint("sphere");
    if (!onBench("sphere")) {
        run("wait 0.6");
    }
    ASSERT_TRUE(onBench("sphere"));
    EXPECT_TRUE(hub().screen(0).icons->icon_book()->visible());
    EXPECT_FALSE(hub().screen(0).icons->icon_alien_jumping()->visible());
    EXPECT_FALSE(hub().screen(0).icons->sticker()->visible());

    // A toy locks the pages and hides help.
    swipe(-950);
    // A drag of 950 from page 0 passes page 1 at -900 and so settles on page 2, at -1800.
    run("wait 0.4");
    ASSERT_EQ(hub().current(), 2);
    tapBlueprint("car");
    EXPECT_TRUE(onBench("car"));
    EXPECT_TRUE(hub().pagesLocked());
    EXPECT_FALSE(hub().commonLayout()->help()->visible());
    swipe(-300);
    run("wait 0.4");
    EXPECT_EQ(hub().strip()->x(), -1800) << "locked";
    // A second tap on the toy lying on the bench releases the pages.
    tapBlueprint("car");
    EXPECT_FALSE(hub().pagesLocked());

    // Home forgets the screen.
    tapNode(*hub().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr; }, 5));
    EXPECT_TRUE(WorkshopMemory::get().screen.empty());
}

// Only the data file behind the book is damaged, so the hub opens as usual and the failure comes
// when the book is tapped. The alert must then leave the same scene, shape and touchable strip
// behind it.
TEST_P(WorkshopPlay, AScreenWhoseFileIsCutShortLeavesTheBenchAsItWasAndSaysSo)
{
    expectCaughtErrors();
    linkWithout(9, "\n");  // File by file, so that one can be cut short.
    cutShort(storage / "unit9" / "data" / "activity" / "shapefacts" / "shapefacts.dat");
    std::vector<std::string> errors;
    // The hook receives a view, so the text is copied into a string of its own to be read after
    // the call.
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    // hubToured is not set here, so the whole tour plays and has to end before the strip takes a
    // swipe.
    ASSERT_TRUE(waitFor([] { return hub().strip()->touchable() && !hub().guide().playing(); }, 30)) << "the tour";
    swipe(-150);
    run("wait 0.4");
    tapBlueprint("pyramid");
    ASSERT_TRUE(onBench("pyramid"));
    tapNode(*hub().screen(1).icons->icon_book());
    run("wait 2");
    const auto tree = run("tree");
    ASSERT_TRUE(tree.contains("alert")) << "the grown-up is told";
    EXPECT_EQ(tree["alert"]["id"], 336);
    // tree was read while the alert was up, so this compares the scene before and after the
    // answer.
    EXPECT_EQ(run("answer 0")["scene"], tree["scene"]) << "the bench stays";
    EXPECT_NE(dynamic_cast<Activity*>(current()), nullptr);
    EXPECT_TRUE(onBench("pyramid"));
    EXPECT_TRUE(hub().strip()->touchable());
    base::log::setErrorHook(nullptr);
    ASSERT_FALSE(errors.empty());
    // Every logged error must name the damaged file, so an unrelated error fails the test too.
    for (const std::string& e : errors) {
        EXPECT_NE(e.find("shapefacts.dat"), std::string::npos) << e;
    }
}

// The second countdown runs from the end of the first hint, not from its beginning. A touch at 10
// s brings hint 1 at 17 s; if that ends at 20 s, hint 2 comes at 27 s.
TEST_P(WorkshopPlay, AnIdleChildGetsTwoHintsAndHelpPointsAtWhatThereIs)
{
    // Has to be set before the hub opens, as otherwise the tour would play in place of the idle
    // countdown.
    WorkshopMemory::get().hubToured = true;
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    EXPECT_FALSE(hub().idle().running()) << "no countdown before the first touch";
    swipe(0);  // a tap on the background
    const double touched = now();
    heard();
    waitUntil(touched + 6.9);
    EXPECT_FALSE(hub().guide().playing());
    waitUntil(touched + 7.1);
    ASSERT_TRUE(hub().guide().playing()) << "hint 1 at 7 s";
    EXPECT_TRUE(has(heard(), "vo_sw5_taponablueprinttoselect"));
    ASSERT_TRUE(waitFor([] { return !hub().guide().playing(); }, 5));
    const double hintEnd = now();
    waitUntil(hintEnd + 6.9);
    EXPECT_FALSE(hub().guide().playing());
    waitUntil(hintEnd + 7.2);
    EXPECT_TRUE(hub().guide().playing()) << "hint 2 7 s after hint 1 ends";
    EXPECT_TRUE(has(heard(), "vo_sw5_tapthisbuttontogoback"));
    // 30 s is more than four countdowns of 7 s, so a hint that kept repeating would be heard.
    run("wait 30");
    EXPECT_FALSE(has(heard(), "vo_sw5_taponablueprinttoselect")) << "then nothing";

    // Help without a blueprint ends at 7.5 s; with one it points at each button.
    tapNode(*hub().commonLayout()->help());
    const double help = now();
    waitUntil(help + 7.3);
    EXPECT_TRUE(hub().guide().playing());
    waitUntil(help + 7.7);
    EXPECT_FALSE(hub().guide().playing());
    EXPECT_TRUE(hub().commonLayout()->help()->touchable());
    tapBlueprint("cube");
    heard();
    tapNode(*hub().commonLayout()->help());
    // The cube offers the book, the sticker and the unfolding, and 13 s is enough for all three
    // lines.
    run("wait 13");
    const auto said = heard();
    EXPECT_TRUE(has(said, "vo_sw7_taponthisbuttontolearn"));
    EXPECT_TRUE(has(said, "vo_sw7_orthisbuttontoaddstickers"));
    EXPECT_TRUE(has(said, "vo_sw7_ortapthisbuttontounfold"));
}

TEST_P(WorkshopPlay, TheUnfoldingPromptsAnIdleChildAt7141424And34Seconds)
{
    WorkshopMemory::get().hubToured = true;
    // Without this the first unfolding would open with the tutorial.
    WorkshopMemory::get().unfoldTaught = true;
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    tapBlueprint("cube");
    unfoldShape("cube");
    const double start = now();
    heard();
    struct Prompt {
        double at;
        const char* line;
    };
    for (const Prompt p : {Prompt{7, "vo_sw23_moveslidefoldunfold"}, Prompt{14, "vo_sw11_letmehelp"},
                           Prompt{24, "vo_sw11_letmehelp"}, Prompt{34, "vo_sw23_tapthisbuttonhelp"}}) {
        // For the prompt at 24 s the sounds are read at 23.8 s and again at 24.2 s. Each reading
        // empties the list, so the same line spoken at 14 s cannot count for 24 s.
        waitUntil(start + p.at - 0.2);
        EXPECT_FALSE(has(heard(), p.line)) << "not before " << p.at << " s";
        waitUntil(start + p.at + 0.2);
        EXPECT_TRUE(has(heard(), p.line)) << "at " << p.at << " s";
        // The hand moves the slider to the last frame, where a child's own slide would start the
        // end narration.
        if (p.at == 14) {
            run("wait 3");
            EXPECT_EQ(unfold().frame(), unfold().steps().last()) << "the hand opens the net";
            EXPECT_FALSE(unfold().narrating()) << "the hand's help starts no narration";
        }
    }
    run("wait 30");
    EXPECT_TRUE(heard().empty()) << "then nothing";
}

TEST_P(WorkshopPlay, TheGrownUpsPictureShowsBackAndHelpAndBackLeadsToTheMenu)
{
    run("open 9 ar");
    ASSERT_TRUE(waitFor([] {
        return dynamic_cast<units::unit9::augmentedreality::AugmentedReality*>(current()) != nullptr &&
               current()->touchable();
    }));
    auto& ar = dynamic_cast<units::unit9::augmentedreality::AugmentedReality&>(*current());
    EXPECT_TRUE(ar.commonLayout()->back()->visible());
    EXPECT_TRUE(ar.commonLayout()->help()->visible());
    shot(std::string("workshop_ar_") + GetParam());
    tapNode(*ar.commonLayout()->back());
    ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->getNodeByTag("activity") != nullptr; }, 5));
    // Gives the intro time to begin before its absence is checked.
    run("wait 1");
    EXPECT_FALSE(has(heard(), "vo_mm_intro_full")) << "the menu comes back without its intro";
}

TEST_P(WorkshopPlay, ReturnsToTheHubLeaveObjectsTexturesAndOpenFilesLevel)
{
    WorkshopMemory::get().hubToured = true;
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    tapBlueprint("cube");
    nlohmann::ordered_json first;
    // Visits two and three are both compared with the first, not with each other, so a small
    // growth on each visit adds up and shows.
    for (int visit = 0; visit < 3; ++visit) {
        unfoldShape("cube");
        back();
        ASSERT_TRUE(onBench("cube"));
        run("wait 2");
        const auto stats = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = stats;  // the first visit fills what is kept for the run
            continue;
        }
        EXPECT_TRUE(units_testing::sameFigures(first, stats)) << "after visit " << visit + 1;
    }
}

TEST_P(WorkshopPlay, ASkipDuringTheTourSlideBringsTheStripBackAndTheFirstHint9SecondsLater)
{
    run("open 9 activity");
    ASSERT_TRUE(hubReady());
    std::vector<double> times;
    const auto ids = heard(&times);
    // Guards times.back() below, which must not be called on an empty vector.
    ASSERT_FALSE(ids.empty());
    const double L = times.back() + hub().data().audio_vo_sw1_letsexplore3dshapes()->duration();
    // Half a second into the one-second slide, so the strip is on its way between 0 and -552 when
    // skip is tapped.
    waitUntil(L + 3.5);
    ASSERT_LT(hub().strip()->x(), -100) << "the demonstration slide is under way";
    tapNode(*hub().commonLayout()->skip_top_left());
    const double skipped = now();
    EXPECT_FALSE(hub().guide().playing());
    EXPECT_FALSE(hub().commonLayout()->hand()->visible());
    waitUntil(skipped + 0.35);
    EXPECT_EQ(hub().strip()->x(), 0) << "back to 0 in 0.3 s";
    EXPECT_TRUE(hub().commonLayout()->home()->visible());
    heard();
    // The first hint takes 9 s after a skip, against 7 s after a touch.
    waitUntil(skipped + 8.9);
    EXPECT_FALSE(hub().guide().playing());
    waitUntil(skipped + 9.1);
    EXPECT_TRUE(hub().guide().playing()) << "hint 1 9 s after the skip";
    EXPECT_TRUE(has(heard(), "vo_sw5_taponablueprinttoselect"));
}

// Each test runs once for each value, which is both the program's language and the ending of the
// screenshot names, so the two runs do not share a name.
INSTANTIATE_TEST_SUITE_P(Languages, WorkshopPlay, testing::Values("en", "es"));

}  // namespace
