/*
 * Plays the shape tracing through touches, from menu to menu, and judges it by the state of the
 * screen and by the sounds heard with their start times. A shape is chosen in Menu, outlined in
 * Tracing, taken apart in Breaking, put together in Dragging and celebrated in Completing, after
 * which Menu returns. The fixture's helpers each carry the play one step along that path, so a
 * test calls them in that order with waits between. Reading the sounds also empties the list, so a
 * bare heard() discards what came before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit8/activity/Activity.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit8::activity::Activity;
using units::unit8::activity::Friend;
using units::unit8::activity::ShapeKind;
using units::unit8::activity::SideNode;
using Phase = Activity::Phase;

/// Unit 8's shape tracing played by touches on the simulated device, from the unit's menu, on the
/// unit's built content.
class TracingPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // State kept for a whole run would otherwise reach from one test into the next, where the
        // welcome, for one, depends on whether it is the run's first visit.
        units::shared::RunMemory::resetAll();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test plays on
        // without the linked unit.
        ASSERT_TRUE(link(8));
    }
    void start(const std::string& language = "en")
    {
        startProgram({.seed = 3, .language = language, .drawFrames = false});
        enter();
    }
    /// From the unit's menu, by its activity button.
    void enter()
    {
        run("open 8");
        // In a helper, a fatal assertion returns from the helper alone; the test that called it
        // goes on in whatever state it finds.
        ASSERT_TRUE(openFromMenu<Activity>("activity")) << "the menu's button opens the tracing";
        // The cast gives null while another screen is still current, so the wait rides out the
        // change of screens. Being in Menu is not enough: settled() must hold too before a test
        // starts tapping.
        ASSERT_TRUE(waitFor(
            [] {
                auto* a = dynamic_cast<Activity*>(current());
                return a != nullptr && a->phase() == Phase::Menu && settled();
            },
            30))
            << "the button opens the tracing";
    }
    /// Listens until `id` starts, for at most `seconds`: every sound and line heard meanwhile,
    /// with their start times.
    bool listenFor(std::string_view id, std::vector<std::string>& ids, std::vector<double>& times, double seconds)
    {
        return waitFor(
            [&] {
                // Each look takes what was heard since the last one, with one time per sound, and
                // adds both to the caller's lists. The two must stay in step, because startOf()
                // finds a time by the index of its id.
                std::vector<double> t;
                const auto more = heard(&t);
                ids.insert(ids.end(), more.begin(), more.end());
                times.insert(times.end(), t.begin(), t.end());
                // The search covers the whole of `ids`, older entries included. A caller that
                // reuses its lists clears them first, or an id from before ends the wait at once.
                return has(ids, id);
            },
            seconds);
    }
    // Holds only while the tracing is the current screen: on another one the cast to a reference
    // throws std::bad_cast. Waits that span a change of screens cast a pointer instead.
    static Activity& activity() { return dynamic_cast<Activity&>(*current()); }
    // Taps the button whose index equals the kind's number, so the buttons must stand in ShapeKind
    // order. It serves in the menu and also while a shape is being traced, where the new shape
    // replaces the old.
    void choose(ShapeKind kind)
    {
        tapNode(*activity().shapeButtons()[static_cast<std::size_t>(kind)]);
        ASSERT_NE(activity().shape(), nullptr);
        ASSERT_EQ(activity().shape()->kind(), kind);
    }
    /// A finger along side `i` of the shape shown, from its first vertex to its second, in the
    /// scene's units.
    void traceSide(std::size_t i)
    {
        // Vertices are in the shape's own units and touches in the scene's, and the two differ for
        // a shape shown moved or scaled, so both ends go through toScene(). An index past the last
        // side throws from at().
        const auto& side = activity().shape()->sides().at(i);
        const auto a = activity().toScene(static_cast<float>(side.vertex0().x), static_cast<float>(side.vertex0().y));
        const auto b = activity().toScene(static_cast<float>(side.vertex1().x), static_cast<float>(side.vertex1().y));
        stroke(a.x, a.y, b.x, b.y, 12, 0.02);
    }
    void traceAll()
    {
        for (std::size_t i = 0; i < activity().shape()->sides().size(); ++i) {
            traceSide(i);
        }
    }
    /// Drags a piece by `dx`, `dy` scene units from the middle of where it stands.
    void dragBy(const SideNode& piece, float dx, float dy)
    {
        const auto [x, y] = centre(piece);
        stroke(x, y, x + dx, y + dy, 6, 0.02);
    }
    /// Drags a broken-out piece onto its side.
    void putBack(const SideNode& piece)
    {
        // The offsets are in the shape's own units but a drag is in the scene's: a piece 70 units
        // out on a shape scaled by 0.9 has to move 63. One factor serves both axes, which relies
        // on shapes being scaled evenly.
        const float scale = activity().main()->shape()->scaleX();
        dragBy(piece, -static_cast<float>(piece.dragX()) * scale, -static_cast<float>(piece.dragY()) * scale);
    }
    bool waitForPhase(Phase phase, double seconds = 30)
    {
        // The phase alone does not mean that a touch will land, since main() can still be refusing
        // touches, so both are awaited.
        return waitFor([phase] { return activity().phase() == phase && activity().main()->touchable(); }, seconds);
    }
    /// Puts every piece back, and waits for the menu to return.
    void rebuild()
    {
        ASSERT_TRUE(waitForPhase(Phase::Dragging));
        for (SideNode* piece : activity().pieces()) {
            // The pieces follow one another without a pause, so each is awaited until it takes
            // touches; a drag begun sooner could pass it by.
            ASSERT_TRUE(waitFor([piece] { return piece->touchable(); }, 2));
            putBack(*piece);
        }
        // The long limit has to cover the cheering, the corners coming in one by one and their
        // blinking.
        ASSERT_TRUE(waitFor([] { return activity().phase() == Phase::Menu; }, 40)) << "the menu comes back";
    }
    [[nodiscard]] static std::string friendId() { return activity().friendShown()->id(); }
    [[nodiscard]] static velbric::ui::SequenceNode& friendNode() { return *activity().main()->character()->seq(); }
    static std::vector<std::string> only(const std::vector<std::string>& ids, std::string_view prefix)
    {
        std::vector<std::string> out;
        // Keeps the order and any repeats, so a test can compare the exact run of lines under one
        // prefix while other sounds, such as sfx_drawing, fall between them.
        std::ranges::copy_if(ids, std::back_inserter(out),
                             [&](const std::string& id) { return id.starts_with(prefix); });
        return out;
    }
    [[nodiscard]] double startOf(const std::vector<std::string>& ids, const std::vector<double>& times,
                                 std::string_view id) const
    {
        // Takes the first time `id` was heard. An id that was not heard gives -1, which is no
        // start time, and lists of unequal length can make at() throw.
        const auto at = std::ranges::find(ids, id);
        return at == ids.end() ? -1 : times.at(static_cast<std::size_t>(at - ids.begin()));
    }
};

TEST_F(TracingPlay, ASquareTracedSideBySideIsCountedBrokenApartRebuiltAndItsCornersCounted)
{
    start();
    EXPECT_EQ(friendId(), "mippo");
    // Empties the list, so that the exact comparison after the tap sees just what choosing the
    // square brings.
    heard();
    choose(ShapeKind::Square);
    EXPECT_TRUE(activity().shapeButtons()[0]->selected());
    EXPECT_FALSE(activity().shapeButtons()[0]->touchable()) << "the chosen shape's button takes no taps";
    EXPECT_EQ(heard(), (std::vector<std::string>{"sfx_button", "mvo_ex2_square"}));

    // Four strokes, one side each: each stroke that finishes a side counts it.
    traceSide(0);
    shot("tracing-square-half");
    for (std::size_t i = 1; i < 4; ++i) {
        traceSide(i);
    }
    std::vector<double> times;
    auto ids = heard(&times);
    EXPECT_EQ(only(ids, "vo_ex3"),
              (std::vector<std::string>{"vo_ex3_oneside", "vo_ex3_twosides", "vo_ex3_threesides", "vo_ex3_foursides"}));
    EXPECT_TRUE(has(ids, "sfx_drawing"));
    const double traced = now();
    EXPECT_GT(activity().canvas().stamps(), 400U) << "the stroke is stamped on the outline";

    // The sides line 1.5 s after the last stroke, then the top side breaks out by (0, -70) in 0.25 s.
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex3_sidessq"); }, 5));
    EXPECT_NEAR(times.back() - traced, 1.5, 0.1);
    auto pieces = activity().pieces();
    ASSERT_EQ(pieces.size(), 4U);
    // The first look that finds the piece moved stands for the start of the slide. Another 0.3 s
    // covers the 0.25 s it takes, and the check against 0.35 s shows that the wait itself did not
    // run long.
    ASSERT_TRUE(waitFor([&] { return pieces[0]->y() != 0; }, 10));
    const double breakStart = now();
    run("wait 0.3");
    // A piece's x() and y() count from its place on the outline, so (0, 0) is home and the
    // break-out shows as the bare offset: up for the top side, right for the next.
    EXPECT_EQ(pieces[0]->x(), 0);
    EXPECT_EQ(pieces[0]->y(), -70);
    EXPECT_EQ(pieces[1]->x(), 70);
    EXPECT_LE(now() - breakStart, 0.35);
    shot("tracing-square-apart");

    // A piece dropped far from its side slides back out; one dropped on its side goes home, counted.
    ASSERT_TRUE(waitForPhase(Phase::Dragging));
    heard();
    // The bottom piece already stands 70 below its side, so 150 more drops it 220 away from home.
    dragBy(*pieces[2], 0, 150);
    run("wait 0.3");
    EXPECT_FALSE(pieces[2]->dragged());
    EXPECT_EQ(pieces[2]->x(), 0);
    EXPECT_EQ(pieces[2]->y(), 70) << "back to its broken-out place";
    for (SideNode* piece : pieces) {
        putBack(*piece);
        run("wait 0.3");
        EXPECT_TRUE(piece->dragged());
        EXPECT_EQ(piece->x(), 0);
        EXPECT_EQ(piece->y(), 0);
    }
    // `ids` still holds the four counts from the tracing. Left in, they would stand before the
    // four from the pieces, and the comparison would see eight.
    ids.clear();
    times.clear();
    ASSERT_TRUE(listenFor("sfx_cheering", ids, times, 3));
    EXPECT_EQ(only(ids, "vo_ex3"),
              (std::vector<std::string>{"vo_ex3_oneside", "vo_ex3_twosides", "vo_ex3_threesides", "vo_ex3_foursides"}))
        << "each piece put back is counted";

    // Cheering for 3 s, the corners one by one 0.5 s apart, five blinks with the corners line.
    const double cheer = startOf(ids, times, "sfx_cheering");
    ASSERT_TRUE(waitFor([] { return activity().main()->shape()->corners()->visible(); }, 5));
    EXPECT_NEAR(now() - cheer, 3, 0.15);
    // The corners start 0.5 s apart. About 1.1 s after the first, corners 0 and 1 are fully in,
    // corner 2, begun at 1.0 s, is part way, and corner 3, due at 1.5 s, is still at 0.
    run("wait 1.1");
    const auto& corners = *activity().main()->shape()->corners();
    EXPECT_EQ(corners.getNodeAt(0).alpha(), 1);
    EXPECT_EQ(corners.getNodeAt(1).alpha(), 1);
    EXPECT_LT(corners.getNodeAt(2).alpha(), 1);
    EXPECT_EQ(corners.getNodeAt(3).alpha(), 0);
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex3_cornerssq"); }, 3));
    EXPECT_NEAR(times.back() - cheer, 3 + 4 * 0.5 + 0.2, 0.15);
    run("wait 0.25");
    shot("tracing-square-corners");
    ASSERT_TRUE(waitFor([] { return activity().phase() == Phase::Menu; }, 8));
    EXPECT_EQ(friendId(), "drakko") << "the next friend takes the corner";
    EXPECT_FALSE(activity().main()->shape()->visible());
    EXPECT_TRUE(activity().shapeButtons()[0]->touchable());
    shot("tracing-menu-drakko");
}

TEST_F(TracingPlay, InSpanishAllSixShapesReachTheirEndAndTheFriendsGoRound)
{
    start("es");
    // Four friends take turns over six shapes, so the first two come twice and the third is next
    // at the end. The suffixes in `sides` follow ShapeKind's numbers, as `s` serves both as index
    // and as kind.
    const std::vector<std::string> friends{"mippo", "drakko", "rufa", "okki", "mippo", "drakko"};
    const std::vector<std::string> sides{"sq", "tri", "rect", "penta", "hexa", "octa"};
    for (std::size_t s = 0; s < 6; ++s) {
        SCOPED_TRACE("shape " + std::to_string(s));
        EXPECT_EQ(friendId(), friends[s]);
        choose(static_cast<ShapeKind>(s));
        if (s == 3) {
            shot("tracing-pentagon-fresh");
        }
        traceAll();
        ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_ex3_sides" + sides[s]); }, 6));
        ASSERT_TRUE(waitForPhase(Phase::Dragging));
        shot("tracing-apart-" + sides[s]);
        for (SideNode* piece : activity().pieces()) {
            putBack(*piece);
        }
        ASSERT_TRUE(waitFor([] { return activity().main()->shape()->corners()->visible(); }, 8));
        // Every corner has come in before they blink, 0.2 s after the last (the corners are seen
        // up to 0.1 s after they show).
        run("wait " + std::to_string(0.5 * static_cast<double>(activity().shape()->vertices().size()) + 0.05));
        // For the octagon the wait is 8 * 0.5 + 0.05 = 4.05 s, so at most 4.15 s after the corners
        // showed, and the blinks start at 4.2 s. The alpha is read in that short gap, where it has
        // to be 1.
        EXPECT_EQ(activity().main()->shape()->corners()->getNodeAt(0).alpha(), 1);
        shot("tracing-corners-" + sides[s]);
        ASSERT_TRUE(waitFor([] { return activity().phase() == Phase::Menu; }, 10));
    }
    EXPECT_EQ(friendId(), "rufa");
    run("tap @common_home");
    ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->getNodeByTag("activity") != nullptr; }, 10))
        << "home leads to the unit's menu";
}

TEST_F(TracingPlay, TheWelcomeIsLongOnlyOnceARunAndTheMenuPromptsOnceThenTheFriendSleeps)
{
    start();
    // Both visits fall in one run of the program, since the loop enters again without a new
    // start(). That is what makes the second welcome the short one.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first visit" : "second visit");
        std::vector<std::string> ids;
        std::vector<double> times;
        ASSERT_TRUE(listenFor("vo_ex4_picksomething", ids, times, 60));
        const std::vector<std::string> welcome =
            first ? std::vector<std::string>{"vo_ex1_drawshapes1", "vo_ex1_drawshapes2", "vo_ex1_drawshapes3",
                                             "vo_ex1_drawshapes4", "vo_ex1_drawshapes5"}
                  : std::vector<std::string>{"vo_ex1_drawshapes4", "vo_ex1_drawshapes5"};
        EXPECT_EQ(only(ids, "vo_ex1"), welcome);
        // Sounds are noted by their start, while the 10 s run from the end of the welcome, so the
        // last line's own length is added.
        const double welcomeEnd =
            startOf(ids, times, "vo_ex1_drawshapes5") + activity().data().audio_vo_ex1_drawshapes5()->duration();
        EXPECT_NEAR(startOf(ids, times, "vo_ex4_picksomething") - welcomeEnd, 10, 0.2)
            << "one prompt 10 s after the welcome";
        EXPECT_EQ(activity().main()->bommi()->stateIndex(), 2) << "Bommi signs";
        ASSERT_TRUE(waitFor([] { return friendNode().stateIndex() == Friend::Sleeping; }, 5)) << "the friend sleeps";
        // 25 s is more than twice the 10 s that brought the prompt, so a prompt that came round
        // again would be heard in it.
        run("wait 25");
        EXPECT_FALSE(has(heard(), "vo_ex4_picksomething")) << "the prompt comes once";
        EXPECT_EQ(friendNode().stateIndex(), Friend::Sleeping);
        shot(first ? "tracing-menu-asleep" : "tracing-menu-asleep-again");
        choose(ShapeKind::Triangle);
        EXPECT_EQ(friendNode().stateIndex(), Friend::Waiting) << "a shape wakes the friend";
        run("tap @common_home");
        enter();
    }
}

TEST_F(TracingPlay, LeftAloneThePencilTracesTheFurthestSideAndFinishesTheShapeOnce)
{
    start();
    choose(ShapeKind::Square);
    heard();
    // Untouched: after 10 s the pencil draws side 1 from its first vertex, after its line.
    const double chosen = now();
    // pencilSide() is the index of the side being drawn and is negative while the pencil is away,
    // so its sign marks the pencil's coming and lifting throughout this test.
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 12));
    EXPECT_NEAR(now() - chosen, 10, 0.15);
    EXPECT_EQ(activity().pencilSide(), 0);
    EXPECT_EQ(heard(), std::vector<std::string>{"vo_ex4_drawline"});
    const auto hand = activity().main()->hand();
    EXPECT_TRUE(hand->visible());
    // The hand stands in the scene's units: the top side starts at (298, 97) in the square's own
    // points, and the pencil at (298, 107).
    EXPECT_EQ(hand->x(), 298);
    EXPECT_EQ(hand->y(), 107);
    EXPECT_FALSE(activity().main()->touchable());
    const auto& line = *activity().data().audio_vo_ex4_drawline();
    // The pencil stands still while its line plays, so its speed is taken afterwards. The top side
    // is 427 units long, about 1.4 s at 300 a second; readings 0.2 s and 0.7 s after the line both
    // fall before its end.
    ASSERT_TRUE(waitFor([&] { return !line.playing(); }, 8));
    run("wait 0.2");
    const float x0 = hand->x();
    run("wait 0.5");
    EXPECT_NEAR((hand->x() - x0) / 0.5, 300, 10) << "300 points a second";
    EXPECT_EQ(hand->y(), 107);
    shot("tracing-pencil");
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 3));
    EXPECT_TRUE(activity().shape()->sides()[0].complete());
    EXPECT_TRUE(activity().main()->touchable());
    std::vector<double> times;
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex3_oneside"); }, 3));
    EXPECT_NEAR(times.back() - now(), 0, 1.6);

    // The second help comes with its own line; the third at once, and its count at once.
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 12));
    EXPECT_EQ(activity().pencilSide(), 1);
    EXPECT_TRUE(has(heard(), "vo_ex4_drawline2"));
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 10));
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 12));
    EXPECT_EQ(activity().helps(), 3U);
    EXPECT_TRUE(only(heard(), "vo_ex4").empty()) << "no line from the third help on";
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 3));
    // There is no wait here: the list was emptied while the pencil was drawing, and the count has
    // to be in it by the time the pencil is seen to have gone.
    EXPECT_TRUE(has(heard(), "vo_ex3_threesides")) << "counted as the pencil lifts";

    // The pencil finishes the last side: the count 1.5 s later, the closing line 4 s after the
    // pencil, then the break-apart, once.
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 12));
    ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 3));
    // Both delays below run from this moment and not from one another, so the count at 1.5 s and
    // the closing line at 4 s lie 2.5 s apart.
    const double lifted = now();
    ASSERT_TRUE(activity().shape()->drawed());
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex3_foursides"); }, 3));
    EXPECT_NEAR(times.back() - lifted, 1.5, 0.1);
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex4_drawlinelast"); }, 5));
    EXPECT_NEAR(times.back() - lifted, 4, 0.1);
    ASSERT_TRUE(waitFor([&] { return has(heard(&times), "vo_ex3_sidessq"); }, 10));
    ASSERT_TRUE(waitForPhase(Phase::Dragging));
    EXPECT_EQ(activity().breakAparts(), 1);
}

// The pencil's closing waits 4 s after it lifts: a finger that finishes the shape first takes it
// apart once, and another shape chosen in the wait is not taken apart at all.
TEST_F(TracingPlay, AShapeIsTakenApartOnceAndNeverOneThatWasChosenWhileThePencilWaited)
{
    start();
    // The finger's case goes first because it ends in rebuild(), which brings the menu back for
    // the next square. The other case ends with its rectangle still untraced.
    for (const bool chooseAnother : {false, true}) {
        SCOPED_TRACE(chooseAnother ? "another shape chosen" : "a finger on the outline");
        choose(ShapeKind::Square);
        for (std::size_t i = 0; i < 3; ++i) {
            traceSide(i);
        }
        ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 12));
        ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 10));
        ASSERT_TRUE(activity().shape()->drawed());
        // Two of the four seconds pass: the last side's count, due at 1.5 s, is behind and the
        // closing still ahead. Dropping what was heard so far means that a sides line found later
        // came after this point.
        run("wait 2");
        heard();
        if (chooseAnother) {
            choose(ShapeKind::Rectangle);
            // This goes well past the 2 s that were left, so a closing still tied to the square
            // would have shown itself. The pencil may come to the rectangle's help after 10 s, but
            // one side drawn leaves the shape unfinished.
            run("wait 12");
            EXPECT_EQ(activity().phase(), Phase::Tracing) << "the rectangle waits to be traced";
            // The square of the pass before was taken apart once, so 0 also shows that the count
            // begins again with a newly chosen shape.
            EXPECT_EQ(activity().breakAparts(), 0);
            EXPECT_FALSE(activity().shape()->drawed());
            const auto ids = heard();
            EXPECT_FALSE(has(ids, "vo_ex4_drawlinelast"));
            EXPECT_FALSE(has(ids, "vo_ex3_sidessq"));
            EXPECT_FALSE(has(ids, "vo_ex3_sidesrect"));
        } else {
            // The point (500, 97) lies on the top side, which is traced already: a touch on the
            // outline of a finished shape is enough to take it apart, with nothing new to mark.
            const auto at = activity().toScene(500, 97);
            tapAt(at.x, at.y);
            ASSERT_TRUE(waitFor([] { return activity().phase() == Phase::Breaking; }, 1));
            ASSERT_TRUE(waitForPhase(Phase::Dragging));
            // With the slides before it, this reaches beyond the moment at which the pencil's
            // closing was due, so a second break-apart would show in the counts below.
            run("wait 3");
            EXPECT_EQ(activity().breakAparts(), 1);
            const auto ids = heard();
            EXPECT_EQ(std::ranges::count(ids, "vo_ex3_sidessq"), 1);
            EXPECT_EQ(std::ranges::count(ids, "sfx_breakingshape"), 1);
            EXPECT_FALSE(has(ids, "vo_ex4_drawlinelast"));
            rebuild();
        }
    }
}

TEST_F(TracingPlay, ScaledShapesTraceUnderTheFingerAndThePencilDrawsOnTheirOutline)
{
    start();
    for (const ShapeKind kind : {ShapeKind::Pentagon, ShapeKind::Hexagon, ShapeKind::Octagon}) {
        SCOPED_TRACE(static_cast<int>(kind));
        choose(kind);
        // These three kinds are shown smaller and moved, so a vertex used as a touch without
        // toScene() would land off the drawn outline.
        EXPECT_FLOAT_EQ(activity().main()->shape()->scaleX(), 0.9F);
        EXPECT_EQ(activity().main()->shape()->x(), 50);
        EXPECT_EQ(activity().main()->shape()->y(), 60);
        traceSide(0);
        EXPECT_TRUE(activity().shape()->sides()[0].complete()) << "a finger on the drawn outline traces it";
        // The pencil takes the side furthest along and stands on the drawn outline.
        traceSide(2);
        // A finger at a corner marks points on both sides that meet there, so the strokes along
        // sides 0 and 2 leave marks at both ends of side 1. The other untraced sides have marks at
        // one end at most, which puts side 1 furthest along.
        const auto& second = activity().shape()->sides()[1];
        ASSERT_TRUE(waitFor([] { return activity().pencilSide() >= 0; }, 15));
        EXPECT_EQ(activity().pencilSide(), 1) << "the side both traced corners reach into";
        const auto start =
            activity().toScene(static_cast<float>(second.vertex0().x), static_cast<float>(second.vertex0().y));
        EXPECT_NEAR(activity().main()->hand()->x(), start.x, 1);
        EXPECT_NEAR(activity().main()->hand()->y(), start.y, 1);
        ASSERT_TRUE(waitFor([] { return activity().pencilSide() < 0; }, 10));
        EXPECT_TRUE(second.complete());
        if (kind == ShapeKind::Hexagon) {
            shot("tracing-hexagon-pencil");
        }
    }
}

TEST_F(TracingPlay, TheFriendsEyesFollowTheFingerRoundTheShape)
{
    start();
    choose(ShapeKind::Octagon);
    const auto& eyes = *activity().main()->character()->follow();
    ASSERT_NE(eyes.animation(), nullptr);
    EXPECT_EQ(eyes.animation()->frameCount(), 36);
    // Round the octagon: at each vertex the eyes take the frame facing it from (512, 310).
    const auto& vertices = activity().shape()->vertices();
    // The finger goes down once and stays down for the whole round. While it is held the eyes show
    // and the friend's own node is hidden, and lifting it at the end swaps them back.
    run("down 1 " + std::to_string(activity().toScene(600, 82).x) + " " +
        std::to_string(activity().toScene(600, 82).y));
    // One step more than there are vertices, so the finger comes back to where it began and the
    // round is closed.
    for (std::size_t k = 0; k <= vertices.size(); ++k) {
        const auto& v = vertices[k % vertices.size()];
        const auto at = activity().toScene(static_cast<float>(v.x), static_cast<float>(v.y));
        run("move 1 " + std::to_string(at.x) + " " + std::to_string(at.y));
        run("wait 0.05");
        EXPECT_TRUE(eyes.visible());
        EXPECT_FALSE(friendNode().visible());
        const int direction = Friend::direction(512, 310, at.x, at.y);
        // Adding 5 centres each frame on its direction, and the remainder closes the circle: 359
        // becomes 364, then 4, which is frame 0, while 14 gives frame 1 and 15 gives frame 2.
        const int expected = ((direction + 5) % 360) / 10;
        EXPECT_EQ(eyes.animation()->frameIndex(), expected) << "vertex " << k;
        if (k < 4) {
            shot("tracing-eyes-" + std::to_string(k));
        }
    }
    run("up 1");
    EXPECT_FALSE(eyes.visible());
    EXPECT_TRUE(friendNode().visible());
}

// Home from every phase: the unit's menu, and the objects, texture bytes and open files the first
// visit left.
TEST_F(TracingPlay, HomeFromEveryPhaseLeavesTheProgramAsTheFirstVisitLeftIt)
{
    start();
    nlohmann::ordered_json first;
    const std::vector<Phase> phases{Phase::Menu, Phase::Tracing, Phase::Breaking, Phase::Dragging, Phase::Completing};
    // Visit 0 leaves from the menu and sets the figures; visits 1 to 5 then leave from each phase
    // in turn, starting with the menu again.
    for (std::size_t visit = 0; visit <= phases.size(); ++visit) {
        const Phase leaveIn = visit == 0 ? Phase::Menu : phases[visit - 1];
        SCOPED_TRACE("left in phase " + std::to_string(static_cast<int>(leaveIn)));
        if (leaveIn != Phase::Menu) {
            choose(ShapeKind::Triangle);
        }
        // A later phase is reached through the ones before it, so the conditions overlap: a visit
        // that leaves in Completing passes through this block and the two after it.
        if (leaveIn == Phase::Breaking || leaveIn == Phase::Dragging || leaveIn == Phase::Completing) {
            traceAll();
            ASSERT_TRUE(waitFor([] { return activity().phase() == Phase::Breaking; }, 2));
        }
        if (leaveIn == Phase::Dragging || leaveIn == Phase::Completing) {
            ASSERT_TRUE(waitForPhase(Phase::Dragging));
        }
        if (leaveIn == Phase::Completing) {
            for (SideNode* piece : activity().pieces()) {
                putBack(*piece);
            }
            // Visible corners show that the celebration is under way. The phase is checked once
            // more below, as the play could otherwise have moved on before Home is tapped.
            ASSERT_TRUE(waitFor([] { return activity().main()->shape()->corners()->visible(); }, 5));
        }
        ASSERT_EQ(activity().phase(), leaveIn);
        run("tap @common_home");
        // The cast is also null when no screen is current, so this wait can end in the middle of
        // the change; the 3 s after it give the menu time to arrive before anything is counted.
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr; }, 5));
        run("wait 3");
        const auto figures = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = figures;  // The first visit fills what is kept for the run.
        } else {
            EXPECT_TRUE(units_testing::sameFigures(first, figures));
        }
        // Opens the tracing for the next visit. It comes after the figures are taken, so they
        // describe the program with the tracing closed.
        enter();
    }
}

}  // namespace
