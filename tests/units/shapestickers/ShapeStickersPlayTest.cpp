/*
 * Checks lessons, idle prompts, wrong answers, help, ways back and damaged content by playing
 * whole visits and reading back spoken line ids, node positions and screen state. Each test starts
 * at the hub, enters through openStickers, normally waits for introOver, picks a kind and then
 * drops stickers face by face. That order matters, because the helpers look up the current scene
 * afresh and cast it to the screen they expect. heard() hands over the lines since its previous
 * call, so a bare call throws away earlier speech before a check. Times are taken from the
 * program's own clock and bracketed closely on both sides of the expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/WorkshopMemory.h"
#include "units/unit9/activity/shapestickers/Dock.h"
#include "units/unit9/activity/shapestickers/Shape.h"
#include "units/unit9/activity/shapestickers/ShapeStickers.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit9::activity::Activity;
using units::unit9::activity::WorkshopMemory;
using units::unit9::activity::shapestickers::Dock;
using units::unit9::activity::shapestickers::kKinds;
using units::unit9::activity::shapestickers::nameOf;
using units::unit9::activity::shapestickers::ShapeStickers;
using units::unit9::activity::shapestickers::ShapeStickersData;

/// Unit 9's shape stickers played by touches on the simulated device, on the unit's built content,
/// opened from the workshop's sticker button, in each language.
class StickersPlay : public units_testing::DriveStage, public testing::WithParamInterface<const char*> {
protected:
    // The run's memory is cleared before the program starts, since the tests tell the first visit
    // of a run, which teaches, from later ones. hubToured is set after the reset so that the reset
    // cannot undo it.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        WorkshopMemory::get().hubToured = true;
        ASSERT_TRUE(link(9));
        startProgram({.seed = 5, .language = GetParam(), .drawFrames = false});
        run("open 9 activity");
        ASSERT_TRUE(hubReady());
    }
    // The cast is to a reference, so it throws std::bad_cast when another scene is current. Call
    // this only once hubReady() has held, and stickers() only once openStickers() has returned
    // true.
    static Activity& hub() { return dynamic_cast<Activity&>(*current()); }
    static ShapeStickers& stickers() { return dynamic_cast<ShapeStickers&>(*current()); }
    static Dock& dock() { return *stickers().dock(); }
    // The cast here is to a pointer, so a different scene simply means not yet. The hub counts as
    // ready only when it also takes touches and nothing is still loading; after 15 s without that
    // the answer is false.
    bool hubReady()
    {
        return waitFor(
            [] {
                return dynamic_cast<Activity*>(current()) != nullptr && current()->touchable() &&
                       !kidora::Kidora::instance()->loading();
            },
            15);
    }
    /// From the hub: the shape's blueprint to the bench (turning pages to it), then its sticker
    /// button; true once the sticker screen takes touches.
    bool openStickers(const std::string& shape)
    {
        // Pages are turned until the shape's tag is on the current one, three turns at most. From
        // page 0 the finger goes left, 600 to 450, and from any other page right, 600 to 750. The
        // shape must be on a page these turns can reach, because its node is used below without a
        // further check.
        for (int turns = 0; turns < 3 && hub().screen(hub().current()).group->getNodeByTag(shape, false) == nullptr;
             ++turns) {
            stroke(600, 330, hub().current() == 0 ? 450 : 750, 330, 8, 0.02);
            run("wait 0.6");
        }
        const auto& screen = hub().screen(hub().current());
        // The hub keeps the last blueprint on the bench after a visit, so a second visit to the
        // same shape goes straight to the sticker button.
        if (!screen.bench || screen.bench->tag() != shape) {
            tapNode(*screen.group->getNodeByTag(shape, false));
            run("wait 1.2");
        }
        tapNode(*hub().screen(hub().current()).icons->sticker());
        // Failure is returned, not asserted, because the tests with a lost or cut file expect the
        // screen not to open.
        return waitFor([] { return dynamic_cast<ShapeStickers*>(current()) != nullptr && current()->touchable(); }, 10);
    }
    bool introOver()
    {
        // The script ending is not enough: the column must be open and its tween finished, or a
        // following tap would aim at buttons that are still moving.
        return waitFor(
            [] {
                return !stickers().script()->playing() && dock().sliderOpen() &&
                       !tween::isTweening(dock().container_v().get());  // the column has risen
            },
            20);
    }
    /// The kind's button tapped, the column opened first when it is shut.
    void chooseKind(const std::string& kind)
    {
        if (!dock().sliderOpen()) {
            tapNode(*dock().icons());
            run("wait 0.5");
        }
        // The tap goes to where the button stands at that moment, so the column must be at rest
        // first. As in every helper here, a failed ASSERT_ leaves only the helper, and the calling
        // test carries on.
        ASSERT_TRUE(waitFor([] { return !tween::isTweening(dock().container_v().get()); }, 2));
        tapNode(*dock().getIcons()->getNodeById("kind_" + kind));
        run("wait 0.5");
    }
    /// A finger carries the tray's sticker `flat` to (x, y) on the stage.
    void dragSticker(const std::string& flat, float x, float y)
    {
        // Stickers are found by their tag, which equals the name of their flat. A name missing
        // from the tray leaves the pointer null and stops the helper before the stroke.
        velbric::core::Node* sticker = nullptr;
        for (const auto& s : dock().stickers()) {
            if (s->tag() == flat) {
                sticker = s.get();
            }
        }
        ASSERT_NE(sticker, nullptr) << flat << " in the tray";
        const auto [sx, sy] = centre(*sticker);
        stroke(sx, sy, x, y, 10, 0.02);
        // Later timings count on this wait: the wrong-sticker test adds 0.3 s to it to reach 0.7 s
        // of the hand's glide.
        run("wait 0.4");
    }
    /// The sticker of the face to cover next, dropped on its middle.
    void coverNextFace()
    {
        // The shape itself says which face is next, and its solid's table says which flat covers
        // that face. The centre is asked for relative to the current scene, since the stroke works
        // in stage coordinates. Call it only while a face is still open; callers count the faces
        // or test complete() first.
        auto& shape = *stickers().shape();
        const auto face = shape.getNextFace();
        const auto at = shape.faceCentre(face, *current());
        dragSticker(std::string(nameOf(shape.solid().faces[face].flat)), at.x, at.y);
    }
    /// A sticker that fits no face of the shape, dropped on the middle of the next one.
    void dropWrongSticker()
    {
        // This relies on the triangle being in the tray while matching no face of the solids it is
        // used with here: cube, prism and cone.
        auto& shape = *stickers().shape();
        const auto at = shape.faceCentre(shape.getNextFace(), *current());
        dragSticker("triangle", at.x, at.y);
    }
    // A prefix stands for a whole family of lines, so a test need not know which variant was
    // spoken. An empty list gives false.
    static bool said(const std::vector<std::string>& ids, std::string_view prefix)
    {
        return std::ranges::any_of(ids, [&](const std::string& id) { return id.starts_with(prefix); });
    }
    void back()
    {
        tapNode(*stickers().commonLayout()->back());
        ASSERT_TRUE(hubReady());
    }
};

TEST_P(StickersPlay, EverySolidIsCoveredInEveryKindAndOnlyTheFirstVisitOfTheRunTeaches)
{
    bool first = true;
    for (const std::string shape : {"cube", "cone", "cylinder", "prism"}) {
        ASSERT_TRUE(openStickers(shape)) << shape;
        EXPECT_EQ(stickers().shapeTag(), shape);
        std::vector<double> times;
        // Ids and times run in parallel, so the position of a line in one list finds its start in
        // the other. The line must be found before that position is used as an index.
        const auto intro = heard(&times);
        if (first) {
            // The hand comes to the opener, which opens the column at 2.67 s.
            const auto line = std::ranges::find(intro, "vo_sw13_letsaddstickers");
            ASSERT_NE(line, intro.end());
            const double start = times[static_cast<std::size_t>(line - intro.begin())];
            // The two waits enclose the opening at 2.67 s: at 2.6 s the column is still shut, at
            // 2.75 s it is open.
            waitUntil(start + 2.6);
            EXPECT_FALSE(dock().sliderOpen());
            EXPECT_TRUE(stickers().commonLayout()->hand()->visible());
            waitUntil(start + 2.75);
            EXPECT_TRUE(dock().sliderOpen());
            shot(std::string("stickers_intro_") + GetParam());
        } else {
            EXPECT_TRUE(has(intro, "vo_sw13_whichstickers")) << shape;
            EXPECT_FALSE(has(intro, "vo_sw13_letsaddstickers")) << shape << ": taught once a run";
        }
        ASSERT_TRUE(introOver());
        EXPECT_TRUE(stickers().commonLayout()->help()->touchable());

        bool endTaught = false;
        for (std::string_view kind : kKinds) {
            chooseKind(std::string(kind));
            ASSERT_EQ(dock().kind(), kind);
            ASSERT_EQ(dock().getStep(), 2);
            // Choosing another kind starts the solid again from face 0. Faces are then covered in
            // index order, each right drop moving getNextFace() on by one, which is why the loop
            // counter can stand for the expected face.
            const auto faces = stickers().shape()->solid().faceCount;
            for (std::size_t face = 0; face < faces; ++face) {
                ASSERT_EQ(stickers().shape()->getNextFace(), face);
                coverNextFace();
                EXPECT_TRUE(stickers().shape()->facePicture(face, std::string(kind))->visible()) << shape << kind;
                if (face == 0 && kind == "stars") {
                    shot("stickers_" + shape + "_half_" + GetParam());
                }
            }
            EXPECT_TRUE(stickers().shape()->complete()) << shape << " in " << kind;
            // The screen, the shape and the dock can each refuse touches, and one of them doing so
            // is enough for the child to be held off.
            EXPECT_FALSE(stickers().touchable() && stickers().shape()->touchable() && dock().parent()->touchable())
                << "the screen waits while the solid shows itself off";
            if (kind == "dots") {
                shot("stickers_" + shape + "_covered_" + GetParam());
            }
            // The end of the covered solid: help goes, then the screen is the child's again.
            ASSERT_TRUE(waitFor([] { return !stickers().commonLayout()->help()->visible(); }, 6));
            // The end tutorial belongs to the first kind covered on the first solid only; the
            // remaining kinds and solids take the other branch.
            if (first && !endTaught) {
                endTaught = true;
                EXPECT_TRUE(stickers().script()->playing()) << "the end tutorial";
                ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 20));
                EXPECT_TRUE(has(heard(), "vo_sw21_andthenchoose"));
                EXPECT_TRUE(dock().sliderOpen());
            } else {
                // The script counts as playing while the closing prompt is pending, so waiting for
                // it to stop here would only run out the idle time. The next kind is chosen
                // straight over it.
                EXPECT_TRUE(stickers().script()->playing()) << "the closing prompt waits";
            }
        }
        EXPECT_FALSE(first && !endTaught);
        // A covered solid takes no more: a sticker dropped on it glides back and goes.
        const auto middle = centre(*stickers().shape()->picture());
        // No face is left to aim at, so the sticker is dropped on the middle of the solid's
        // picture.
        dragSticker("circle", middle.first, middle.second);
        EXPECT_EQ(dock().carried(), nullptr);
        EXPECT_EQ(dock().nodeCount(), 3) << "no copy left behind: the tray, the column and the opener";
        back();
        first = false;
    }
}

TEST_P(StickersPlay, WrongStickersAlternateBetweenAWordAndTheHandAtTheRightOne)
{
    for (const std::string shape : {"cube", "prism"}) {
        ASSERT_TRUE(openStickers(shape));
        ASSERT_TRUE(introOver());
        chooseKind("stripes");
        // Throws away the intro's lines, so that the next check hears only what the drop beside
        // the solid causes.
        heard();

        // Beside the solid a sticker only glides back.
        dragSticker("circle", 900, 150);
        // This prefix covers both the vo_sw17_ and the vo_sw18_ lines, so one check rules out
        // either answer to a wrong sticker.
        EXPECT_FALSE(said(heard(), "vo_sw1"));
        EXPECT_EQ(dock().carried(), nullptr);

        // The next face is read at the time of the call, so the result follows the shape's
        // progress. If the tray has no matching sticker the result is (0, 0).
        const auto rightSticker = [&] {
            const auto& solid = stickers().shape()->solid();
            const auto flat = solid.faces[stickers().shape()->getNextFace()].flat;
            for (const auto& s : dock().stickers()) {
                if (s->tag() == nameOf(flat)) {
                    return centre(*s);
                }
            }
            return std::pair<float, float>{};
        };
        // Wrong, wrong, wrong: a word, the hand with a word, a word again.
        for (int round = 0; round < 3; ++round) {
            dropWrongSticker();
            const auto ids = heard();
            const bool hand = round == 1;
            EXPECT_EQ(said(ids, "vo_sw17_"), !hand) << shape << " " << round;
            EXPECT_EQ(said(ids, "vo_sw18_"), hand) << shape << " " << round;
            if (hand) {
                run("wait 0.3");  // the hand has had 0.7 s of its 0.5 s glide
                const auto& pointer = stickers().commonLayout()->hand();
                EXPECT_TRUE(pointer->visible());
                const auto [x, y] = rightSticker();
                EXPECT_NEAR(pointer->x(), x, 1) << shape << ": the hand stands on the right sticker";
                EXPECT_NEAR(pointer->y(), y, 1) << shape;
            }
            // Each answer has to finish before the next drop, so that the lines heard in a round
            // belong to that round.
            ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 6));
        }
        // The value is 2 after a word has been given, and the following wrong sticker would bring
        // the hand. The right sticker puts it back to 1, from which the next wrong one earns a
        // word again.
        EXPECT_EQ(stickers().error(), 2);
        // A right one between two wrong ones makes the next a word again.
        coverNextFace();
        EXPECT_EQ(stickers().shape()->getNextFace(), 1U);
        EXPECT_EQ(stickers().error(), 1);
        dropWrongSticker();
        const auto ids = heard();
        EXPECT_TRUE(said(ids, "vo_sw17_"));
        EXPECT_FALSE(said(ids, "vo_sw18_"));
        EXPECT_EQ(stickers().shape()->getNextFace(), 1U) << "a wrong sticker covers nothing";
        back();
    }
}

TEST_P(StickersPlay, AnIdleChildIsPromptedOnTwoLaddersAndAFinishedScreenGoesBackToTheHub)
{
    ASSERT_TRUE(openStickers("cylinder"));
    ASSERT_TRUE(introOver());
    const double introEnd = now();
    heard();
    // Choosing: prompt A at 7 s, then B 10 s after A's line, which chooses a kind for the child.
    std::vector<double> times;
    waitUntil(introEnd + 7.2);
    auto ids = heard(&times);
    ASSERT_TRUE(has(ids, "vo_sw14_tapononeofthese"));
    // The second prompt is counted from the end of the first line, not its start: start time plus
    // the clip's length. If the line starts at 100 s and lasts 3 s, silence is expected at 112.8 s
    // and the prompt by 113.2 s.
    const double aEnd = times.back() + stickers().data().audio_vo_sw14_tapononeofthese()->duration();
    waitUntil(aEnd + 9.8);
    EXPECT_FALSE(has(heard(), "vo_sw14_hmmmletstrythese"));
    waitUntil(aEnd + 10.2);
    EXPECT_TRUE(has(heard(), "vo_sw14_hmmmletstrythese"));
    ASSERT_TRUE(waitFor([] { return dock().getStep() == 2; }, 6)) << "the prompt chooses";
    EXPECT_FALSE(dock().kind().empty());
    // The ladder for placing starts at the moment of choosing, not at the end of the spoken line.
    // It is noticed by polling, and the 0.2 s margins below leave room for that.
    const double chosen = now();
    // Placing: 7 s, then 10 s and 10 s after each prompt, then 7 s.
    struct Prompt {
        const char* line;
        double after;
    };
    // Each wait is measured from the end of the prompt before it. The first line comes round again
    // as the fourth entry, which shows that the ladder starts over.
    const Prompt ladder[] = {{"vo_sw19_trymovingasticker", 7},
                             {"vo_sw19_doyouwanttoplayother", 10},
                             {"vo_sw5_tapthisbuttontogoback", 10},
                             {"vo_sw19_trymovingasticker", 7}};
    double from = chosen;
    for (const Prompt& p : ladder) {
        waitUntil(from + p.after - 0.2);
        EXPECT_FALSE(has(heard(), p.line)) << p.line << " too early";
        waitUntil(from + p.after + 0.2);
        // Emptied first, so that times.back() can only be a start from this batch of lines.
        times.clear();
        ids = heard(&times);
        ASSERT_TRUE(has(ids, p.line)) << p.line;
        ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 6));
        // The prompt's own length: the line, or 4.5 s and 2 s for the second and third.
        const std::string_view line = p.line;
        // With a start at 50 s, the second prompt counts as ending at 54.5 s, so the third is due
        // at 64.5 s, whatever the length of the spoken clip.
        const double started = times.back();
        const double length = line == "vo_sw19_doyouwanttoplayother" ? 4.5
                              : line == "vo_sw5_tapthisbuttontogoback"
                                  ? 2
                                  : stickers().data().audio_vo_sw19_trymovingasticker()->duration();
        from = started + length;
    }

    // The first covered solid of the run teaches choosing again; the second, left alone, says its
    // line 15 s after its end and goes back to the hub at 30 s.
    for (int pass = 0; pass < 2; ++pass) {
        // In the first pass the idle prompt has already chosen a kind, so only the second pass has
        // to choose one.
        if (pass == 1) {
            chooseKind("animals");
        }
        while (!stickers().shape()->complete()) {
            coverNextFace();
        }
        ASSERT_TRUE(waitFor([] { return !stickers().commonLayout()->help()->visible(); }, 6));
        if (pass == 0) {
            ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 20)) << "the end tutorial";
        }
    }
    // Taken as soon as help disappears, without waiting for the script, because the closing prompt
    // being timed is itself part of the script.
    const double end = now();
    heard();
    waitUntil(end + 14.8);
    EXPECT_FALSE(has(heard(), "vo_bb5_idle4"));
    waitUntil(end + 15.2);
    EXPECT_TRUE(has(heard(), "vo_bb5_idle4"));
    waitUntil(end + 29.8);
    EXPECT_NE(dynamic_cast<ShapeStickers*>(current()), nullptr);
    waitUntil(end + 30.3);
    EXPECT_TRUE(hubReady()) << "the hub returns at 30 s";
    EXPECT_EQ(hub().screen(hub().current()).bench->tag(), "cylinder");
}

TEST_P(StickersPlay, HelpPlaysTheNextPromptWhileChoosingAndCarriesAGhostStickerToTheFaceWhilePlacing)
{
    ASSERT_TRUE(openStickers("cone"));
    ASSERT_TRUE(introOver());
    heard();
    // Choosing: the prompt the ladder would give next, at once (A, then B, which chooses).
    const auto& help = stickers().commonLayout()->help();
    tapNode(*help);
    EXPECT_TRUE(has(heard(), "vo_sw14_tapononeofthese"));
    EXPECT_FALSE(help->touchable()) << "while the prompt plays";
    ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 6));
    EXPECT_TRUE(help->touchable());
    tapNode(*help);
    EXPECT_TRUE(has(heard(), "vo_sw14_hmmmletstrythese"));
    ASSERT_TRUE(waitFor([] { return dock().getStep() == 2; }, 6)) << "B chooses for the child";

    // Placing: a faint copy of the fan goes from the tray to the side of the cone and back.
    ASSERT_TRUE(waitFor([&help] { return help->touchable(); }, 2));
    tapNode(*help);
    // Held by reference, so it shows the shape's present ghost and becomes null once the ghost has
    // gone. Both target points are asked for relative to the ghost's parent, because x() and y()
    // are relative to it too.
    const auto& ghost = stickers().shape()->ghost();
    ASSERT_NE(ghost, nullptr);
    const auto face = stickers().shape()->faceCentre(0, *ghost->parent());
    const auto tray = dock().stickerCentre(units::unit9::activity::shapestickers::Flat::Fan, *ghost->parent());
    // The tolerance is wider here than on the face, since the ghost may already be moving when the
    // tap is over.
    EXPECT_NEAR(ghost->x(), tray.x, 10) << "from the tray's fan";
    // At 1.2 s the 1 s glide is over and the ghost still stands on the face, before its way back.
    run("wait 1.2");
    EXPECT_NEAR(ghost->x(), face.x, 1) << "on the face after 1 s";
    EXPECT_NEAR(ghost->y(), face.y, 1);
    EXPECT_FALSE(help->touchable());
    ASSERT_TRUE(waitFor([] { return stickers().shape()->ghost() == nullptr; }, 3)) << "back and gone";
    EXPECT_TRUE(help->touchable());
    EXPECT_EQ(stickers().shape()->getNextFace(), 0U) << "help covers nothing";
}

TEST_P(StickersPlay, BackAtEveryMomentLeadsToTheHubAndLeavesObjectsTexturesAndOpenFilesLevel)
{
    // Back during: the intro tutorial, the short intro, a drag, a not-it line, the hand, the
    // shape's help, the show-off, the end tutorial.
    enum class Moment { Tutorial, Intro, Drag, Word, Hand, Help, ShowOff, EndTutorial };
    nlohmann::ordered_json level;
    // Tutorial must come first, as only the first visit of a run teaches; the same visit also sets
    // the figures the other eight are compared with. Intro stands again at the end to catch growth
    // that builds up over the visits.
    for (Moment m : {Moment::Tutorial, Moment::Intro, Moment::Drag, Moment::Word, Moment::Hand, Moment::Help,
                     Moment::ShowOff, Moment::EndTutorial, Moment::Intro}) {
        ASSERT_TRUE(openStickers("cone"));
        if (m != Moment::Tutorial && m != Moment::Intro) {
            ASSERT_TRUE(introOver());
            chooseKind("dots");
        }
        switch (m) {
            case Moment::Tutorial:
            case Moment::Intro:
                run("wait 1");
                break;
            case Moment::Drag: {
                const auto [x, y] = centre(*dock().stickers().front());
                // The finger goes down and moves 40 across and 80 in y but is not lifted, so the
                // sticker is still being carried when the visit ends.
                run("down 1 " + std::to_string(x) + " " + std::to_string(y));
                run("move 1 " + std::to_string(x + 40) + " " + std::to_string(y - 80));
                ASSERT_NE(dock().carried(), nullptr);
                break;
            }
            case Moment::Word:
            case Moment::Hand:
                // Wrong answers start afresh with a word on each visit, so one drop is enough for
                // Word, while Hand needs a second drop after the first line has finished.
                dropWrongSticker();
                if (m == Moment::Hand) {
                    ASSERT_TRUE(waitFor([] { return !stickers().script()->playing(); }, 6));
                    dropWrongSticker();
                    run("wait 0.2");
                    ASSERT_TRUE(stickers().commonLayout()->hand()->visible());
                }
                break;
            case Moment::Help:
                tapNode(*stickers().commonLayout()->help());
                run("wait 0.5");
                ASSERT_NE(stickers().shape()->ghost(), nullptr);
                break;
            case Moment::ShowOff:
            case Moment::EndTutorial:
                // ShowOff leaves straight after the last drop. EndTutorial first waits for help to
                // disappear, which marks the end of the show-off, then goes 3 s into what follows.
                while (!stickers().shape()->complete()) {
                    coverNextFace();
                }
                if (m == Moment::EndTutorial) {
                    ASSERT_TRUE(waitFor([] { return !stickers().commonLayout()->help()->visible(); }, 6));
                    run("wait 3");
                    ASSERT_TRUE(stickers().script()->playing());
                }
                break;
        }
        if (m == Moment::Drag) {
            run("key back");  // the finger on the sticker owns the touch screen
            // The finger is lifted only after the way back has begun, so that no touch stays down
            // into the next visit.
            run("up 1");
        } else {
            tapNode(*stickers().commonLayout()->back());
        }
        ASSERT_TRUE(hubReady());
        EXPECT_EQ(hub().screen(hub().current()).bench->tag(), "cone");
        // Gives the hub time to finish what the return started, so that the figures compare
        // settled states.
        run("wait 2");
        const auto stats = units_testing::settledStats(*driver);
        if (level.is_null()) {
            level = stats;  // the first visit fills what is kept for the run
            continue;
        }
        EXPECT_TRUE(units_testing::sameFigures(level, stats)) << "after back at moment " << static_cast<int>(m);
    }
}

TEST_P(StickersPlay, ALostSceneFileIsNamedAndTheBenchStaysAsItWas)
{
    expectCaughtErrors();
    // The file is taken away only after SetUp has brought up the hub, so the loss shows when the
    // sticker screen is opened and not before.
    linkWithout(9, "shapestickers.dat");
    std::vector<std::string> errors;
    // The hook adds to a local list by reference, so it must not stay set after that list is gone.
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    const bool opened = openStickers("cube");
    run("wait 2");
    const auto tree = run("tree");
    ASSERT_TRUE(tree.contains("alert")) << "the grown-up is told";
    EXPECT_EQ(tree["alert"]["id"], 336);
    run("answer 0");
    const std::string said = testing::internal::GetCapturedStderr();
    base::log::setErrorHook(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_NE(said.find("shapestickers.dat"), std::string::npos) << said;
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_NE(e.find("shapestickers.dat"), std::string::npos) << "only the lost file is an error: " << e;
    }
    ASSERT_TRUE(hubReady()) << "the workshop stays";
    EXPECT_EQ(hub().screen(hub().current()).bench->tag(), "cube");
    // A scene that is no longer an Activity shows that the tap on another button was answered, so
    // the failed opening has not blocked the hub.
    tapNode(*hub().screen(hub().current()).icons->icon_alien_jumping());
    EXPECT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) == nullptr; }, 10))
        << "the bench's other buttons still open";
}

// A damaged page is the unit's to fetch again, as everywhere: named, and the child is sent to the
// catalogue, which offers the unit anew.
TEST_P(StickersPlay, ACutShortPageIsNamedAndTheCatalogueOffersTheUnitAgain)
{
    expectCaughtErrors();
    const char* page = "shapestickers_cube_0.pag";
    linkWithout(9, page);
    const auto folder = storage / "unit9/data/activity/shapestickers";
    const auto built = std::filesystem::path(KIDORA_CONTENT_DIR) / "unit9/data/activity/shapestickers" / page;
    std::filesystem::copy_file(built, folder / page);
    // The cut is made on a copy placed in the gap, so the built content keeps its whole page. A
    // page of 9000 bytes would be left with its first 3000: present, but ending early.
    std::filesystem::resize_file(folder / page, std::filesystem::file_size(built) / 3);
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    testing::internal::CaptureStderr();
    (void)openStickers("cube");
    // The menu is recognised by its class name, compared as text; the null check covers moments
    // with no scene while one replaces another.
    const bool catalogue = waitFor(
        [] { return current() != nullptr && current()->className() == std::string_view("kidora.menu::Menu"); }, 15);
    const std::string said = testing::internal::GetCapturedStderr();
    // Taken out before the first ASSERT_ of this test, which could leave the function while the
    // hook still refers to the local list.
    base::log::setErrorHook(nullptr);
    EXPECT_TRUE(catalogue) << "on " << (current() != nullptr ? current()->className() : "nothing");
    EXPECT_NE(said.find(page), std::string::npos) << said;
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_NE(e.find(page), std::string::npos) << "only the cut file is an error: " << e;
    }
}

// Each of the seven tests runs once per language, fourteen runs in all, and GetParam() also keeps
// the screenshots of the two languages apart.
INSTANTIATE_TEST_SUITE_P(Languages, StickersPlay, testing::Values("en", "es"));

}  // namespace
