/*
 * Plays a timed counting game from its menu to its end screens, with touches and now and then the
 * back key, and checks phases, scores, sounds and timings on the way. The fixture starts the
 * program with a fixed seed, waits for the menu and opens the activity. A test then calls
 * pickLevel, gets past the film and tutorial by skipToPlay or by waits of its own, and answers
 * rounds through the helpers that read the level on show. Sounds are checked in pairs of heard()
 * calls: one before a step drops what came earlier, one after it reads what the step caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit14/activity/Activity.h"
#include "units/unit14/activity/FinishGame.h"
#include "units/unit14/activity/Levels.h"
#include "units/unit14/activity/ObjectBig.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit14::activity::Activity;
using units::unit14::activity::FinishGame;
using units::unit14::activity::Levels;
using Phase = Levels::Phase;

/// Unit 14's balloon game played by touches from its menu button, on the unit's built content.
class BalloonsPlay : public units_testing::DriveStage, public testing::WithParamInterface<const char*> {
protected:
    // The steps build on one another: content is linked before the program starts, and the menu
    // must be touchable before it is tapped. A failed ASSERT in SetUp keeps the test body from
    // running, so a broken menu is reported here and not as a failure of the game.
    void SetUp() override
    {
        DriveStage::SetUp();
        // The tutorial depends on how many games the run has had, so what one test played must not
        // carry over into the next.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(14));
        startProgram({.seed = 7, .language = language(), .drawFrames = false});
        run("open 14");
        ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("game") != nullptr && current()->touchable(); }, 20));
        run("wait 6");
        run("tap @game");
        // The pointer form of dynamic_cast gives null while another scene is current, which makes
        // it fit for polling.
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Activity*>(current()) != nullptr; }, 15))
            << "the menu's game button opens the balloons";
    }
    [[nodiscard]] static std::string language() { return GetParam(); }
    // The reference form throws std::bad_cast when another scene is current, so this is for use
    // after SetUp has seen the activity open.
    static Activity& game() { return dynamic_cast<Activity&>(*current()); }
    // Dereferences without a check. The activity has no levels while the level selection shows, so
    // waits that may start there test game().levels() for null first.
    static Levels& levels() { return *game().levels(); }

    void pickLevel(int level)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 10))
            << "the level buttons answer once the invitation is said";
        // The level number is part of the button's tag: level 2 taps "btn_2".
        tapNode(*current()->getNodeByTag("btn_" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().introPlaying(); }, 15)) << "the level loads and its film plays";
    }
    /// Skips the intro film and, on the first games of a run, the tutorial.
    void skipToPlay()
    {
        run("wait 1");
        tapNode(*game().commonLayout()->skip_top_left());
        ASSERT_TRUE(waitFor([] { return game().levels() != nullptr && levels().phase() != Phase::Prepared; }, 5));
        // The same corner button skips the film and then the tutorial, so it takes a second tap
        // here. From the third game of a run the phase is already past the tutorial and the branch
        // is not taken.
        if (levels().phase() == Phase::Tutorial) {
            run("wait 1");
            tapNode(*game().commonLayout()->skip_top_left());
        }
        ASSERT_TRUE(waitFor([] { return levels().answering(); }, 15)) << "the help pointer, the 3-2-1, the first round";
    }
    /// The numeral that says how many balloons carry the present.
    static int balloons()
    {
        // Counts the visible holders, so with three of the six showing the result is 3 and
        // tapNumeral(3) is the right answer. The count belongs to the round on show and must be
        // read again for the next.
        int shown = 0;
        auto& present = *levels().layout().present();
        for (const auto& holder : {present.balloons_1(), present.balloons_2(), present.balloons_3(),
                                   present.balloons_4(), present.balloons_5(), present.balloons_6()}) {
            shown += holder->visible() ? 1 : 0;
        }
        return shown;
    }
    void tapNumeral(int n) { tapNode(levels().numeral(n)); }
    void answerRight()
    {
        // A round has to be open for answers before its balloons are counted. The stars are read
        // before the tap because the check is relative: with 2 lit, a right answer must make 3.
        ASSERT_TRUE(waitFor([] { return levels().answering(); }, 8));
        const int stars = levels().starsLit();
        tapNumeral(balloons());
        EXPECT_EQ(levels().starsLit(), stars + 1) << "a right numeral lights a star at once";
    }
    void openEveryPresentAndPlayEveryToy()
    {
        // Needs the finish screen of a won game. A failed ASSERT in a helper like this one leaves
        // the helper, not the test that called it.
        auto& finish = *levels().finish();
        ASSERT_EQ(finish.typeScreen(), FinishGame::kWin);
        ASSERT_TRUE(waitFor([&] { return finish.waiting() == finish.stars(); }, 10)) << "a present for each star";
        shot("balloons-presents");
        std::vector<std::string> toys;
        // Presents are numbered from 1. The name from toyOf(k) is tested for being empty before it
        // is used to look the toy up, since a present has no toy to show until it opens.
        for (int k = 1; k <= finish.stars(); ++k) {
            tapNode(finish.friendAt(k));
            ASSERT_TRUE(waitFor(
                [&] { return !finish.toyOf(k).empty() && finish.objects().toy(finish.toyOf(k))->visible(); }, 3));
            toys.emplace_back(finish.toyOf(k));
        }
        // A set drops duplicates: five toys with one repeated would leave 4 names against 5.
        EXPECT_EQ(std::set<std::string>(toys.begin(), toys.end()).size(), toys.size())
            << "each present a different toy";
        // Drops the sounds of the opening presents, so the count below covers the toy taps alone.
        heard();
        for (const auto& tag : toys) {
            auto& toy = *finish.objects().toy(tag);
            tapNode(toy);
            EXPECT_TRUE(finish.objects().playing(tag));
            tapNode(toy);  // Taps during the action do nothing.
            ASSERT_TRUE(waitFor([&] { return !finish.objects().playing(tag); }, 4)) << tag << " can be tapped again";
        }
        const auto sounds = heard();
        // Two taps went to each toy but one sound is expected, so five toys give ten taps and five
        // sounds. The cast matches the signed count that count_if returns.
        EXPECT_EQ(std::ranges::count_if(sounds, [](const std::string& id) { return id.starts_with("sfx_bb7_"); }),
                  static_cast<long>(toys.size()))
            << "one sound a tap that played";
    }
};

// Plays three games in one run, because the tutorial's appearance depends on the games before: the
// first is won with the tutorial watched, the second is left by Back, and the third must start
// without a tutorial.
TEST_P(BalloonsPlay, FirstGameShowsTheFilmAndTutorialThenFiveRightAnswersWinAndEveryPresentHoldsAToy)
{
    pickLevel(1);
    // pickLevel returns as soon as the film is seen playing, so the time taken here is the film's
    // start.
    const double filmAt = now();
    ASSERT_TRUE(waitFor([] { return !game().introPlaying(); }, 15));
    EXPECT_NEAR(now() - filmAt, 10, 0.3) << "the film shows for 10 s, then fades";
    ASSERT_TRUE(waitFor([] { return game().levels() != nullptr && levels().phase() == Phase::Tutorial; }, 5));
    shot("balloons-tutorial");
    ASSERT_TRUE(waitFor([] { return levels().phase() == Phase::HelpPointer; }, 30)) << "the tutorial plays out";
    const double pointerAt = now();
    ASSERT_TRUE(waitFor([] { return levels().phase() == Phase::Countdown; }, 8));
    EXPECT_NEAR(now() - pointerAt, 4.8, 0.2) << "the help pointer";
    ASSERT_TRUE(waitFor([] { return levels().phase() == Phase::Playing; }, 5)) << "3-2-1";
    ASSERT_NE(levels().clockFace(), nullptr);
    EXPECT_FLOAT_EQ(levels().clockFace()->x(), 100);
    EXPECT_FLOAT_EQ(levels().clockFace()->y(), 10);
    for (int i = 0; i < Levels::kStars; ++i) {
        answerRight();
        EXPECT_LE(balloons(), 5) << "level 1 never shows six";
        if (i == 0) {
            shot("balloons-play");
        }
        // After a right answer the next round is ready when the answer is back to None. The last
        // star has no round after it, so waiting there would time out.
        if (i + 1 < Levels::kStars) {
            ASSERT_TRUE(waitFor([] { return levels().answer() == Levels::Answer::None; }, 3)) << "the next round";
        }
    }
    EXPECT_FALSE(levels().clock().running()) << "the fifth star stops the clock";
    // Stopped and run out are different states: a win leaves ended() false, while the losing game
    // further down expects it true.
    EXPECT_FALSE(levels().clock().ended());
    const double endAt = now();
    ASSERT_TRUE(waitFor([] { return levels().phase() == Phase::Finish; }, 5));
    EXPECT_NEAR(now() - endAt, 2.5, 0.2) << "the finish screen 2.5 s after the last star";
    openEveryPresentAndPlayEveryToy();
    shot("balloons-win");

    heard();
    tapNode(*game().commonLayout()->help());
    run("wait 0.1");
    EXPECT_TRUE(has(heard(), "vo_bb8_taptoopen")) << "help on the win screen";
    // A minute without a touch leads back to the level selection.
    const double lastTouch = now();
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 65));
    EXPECT_NEAR(now() - lastTouch, FinishGame::kUntouched + Activity::kBackFade, 0.6);
    // The level is gone once the selection is back, so levels() must not be used again until
    // another level has loaded.
    EXPECT_EQ(game().levels(), nullptr);

    // The second game of the run has its tutorial too; Back in play returns once.
    pickLevel(2);
    skipToPlay();
    heard();
    tapNode(*game().commonLayout()->back());
    tapNode(*game().commonLayout()->back());  // The second Back finds the game already leaving.
    run("key back");
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3));
    // Two more seconds give a second return time to be heard before the invitations are counted.
    run("wait 2");
    EXPECT_EQ(std::ranges::count(heard(), "vo_sg1_wanttoplayagame"), 1) << "the selection comes back once";
    // The third goes straight to the 3-2-1, its present out of sight until the first round.
    pickLevel(3);
    run("wait 1");
    tapNode(*game().commonLayout()->skip_top_left());
    ASSERT_TRUE(waitFor([] { return game().levels() != nullptr && levels().phase() == Phase::Countdown; }, 4));
    EXPECT_GT(levels().layout().present()->y(), 768);
}

/// Each numeral the tutorial points at glows in seven swings of 0.2 s, off to lit and back, and
/// the glow goes lit after 1.4 s.
TEST_P(BalloonsPlay, TheTutorialsGlowSwingsSevenTimesAndGoesLit)
{
    pickLevel(1);
    ASSERT_TRUE(waitFor([] { return game().levels() != nullptr && levels().phase() == Phase::Tutorial; }, 15));
    // Looked up afresh at each call because the filter comes and goes. The cast gives null when
    // there is no filter, so the same lambda tells when the glow starts and when it ends.
    const auto glow = [] { return dynamic_cast<velbric::filters::GlowFilter*>(levels().numeral(1).filter().get()); };
    // At most 600 short steps, so a glow that never comes fails the check below and does not hang
    // the test.
    for (int frame = 0; frame < 60 * 10 && glow() == nullptr; ++frame) {
        run("wait 0.01");
    }
    ASSERT_NE(glow(), nullptr) << "the first numeral glows";
    EXPECT_EQ(glow()->color(), 0x1D799BU);
    EXPECT_DOUBLE_EQ(glow()->blurX(), 30);
    EXPECT_DOUBLE_EQ(glow()->blurY(), 30);
    EXPECT_DOUBLE_EQ(glow()->resolution(), 0.8);
    const double litAt = now();
    int lit = 0;
    int dark = 0;
    double last = 0;
    bool rising = true;
    // Counts the turns in the alpha. Samples of 0.5, 1, 0.5 add one to lit at the third, and 0.5,
    // 0, 0.5 then add one to dark. Seven swings that begin upward turn at three tops and three
    // bottoms and end while rising.
    for (int frame = 0; frame < 60 * 3 && glow() != nullptr; ++frame) {
        const double alpha = glow()->alpha();
        if (rising && alpha < last) {
            ++lit;  // The swing turned at its top.
        }
        if (!rising && alpha > last) {
            ++dark;
        }
        // Two equal samples say nothing about direction, so rising keeps its value.
        if (alpha != last) {
            rising = alpha > last;
        }
        last = alpha;
        run("wait 0.01");
    }
    EXPECT_EQ(glow(), nullptr);
    // The tolerance is one and a half frames at 60 a second, or 0.025 s.
    EXPECT_NEAR(now() - litAt, 1.4, 1.5 / 60) << "seven swings of 0.2 s";
    EXPECT_EQ(lit, 3) << "lit three times before the last";
    EXPECT_EQ(dark, 3);
    EXPECT_TRUE(rising) << "the last swing lights it";
    // A frame is about a twelfth of a 0.2 s swing, so the last sample before the filter goes may
    // fall a little short of full.
    EXPECT_GT(last, 0.9);
}

/// The loading screen's white clears over the level's film before the skip shows, so that a tap
/// on the skip from the first frame it shows ends the film.
TEST_P(BalloonsPlay, TheFilmsSkipTakesATapFromTheFirstFrameItShows)
{
    // Repeats the first steps of pickLevel without its wait for the film, so that stepping starts
    // early enough to catch the first frame with the skip.
    ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 10));
    tapNode(*current()->getNodeByTag("btn_1"));
    const auto shown = [] {
        const auto& layout = game().commonLayout();
        if (!layout || !layout->skip_top_left()) {
            return false;
        }
        // A node can be visible itself and still be hidden by a node above it, so the whole chain
        // up to the root has to be visible.
        for (const velbric::core::Node* n = layout->skip_top_left().get(); n != nullptr; n = n->parent()) {
            if (!n->visible()) {
                return false;
            }
        }
        return true;
    };
    for (int frame = 0; frame < 60 * 15 && !shown(); ++frame) {
        run("wait 0.01");
    }
    ASSERT_TRUE(shown());
    ASSERT_TRUE(game().introPlaying());
    tapNode(*game().commonLayout()->skip_top_left());
    // Checked with no wait after the tap, so a tap lost to something lying over the button cannot
    // be hidden by the film ending later.
    EXPECT_FALSE(game().introPlaying()) << "the skip took the tap";
}

TEST_P(BalloonsPlay, AWrongNumeralSwishesAndWaitsForThePresentAndAChildWhoNeverTapsSeesTheFailFilm)
{
    pickLevel(2);
    skipToPlay();
    const double roundAt = now();
    const int count = balloons();
    EXPECT_GE(count, 3) << "level 2 never fewer than three";
    heard();
    // Stays within 1 to 6 and never equals the count: 4 gives 5, and 6 wraps to 1.
    const int wrong = count == 6 ? 1 : count + 1;
    tapNumeral(wrong);
    EXPECT_EQ(levels().answer(), Levels::Answer::Wrong);
    EXPECT_EQ(levels().starsLit(), 0);
    EXPECT_FALSE(levels().numeral(count).touchable()) << "the column locks at the release";
    run("wait 0.6");
    std::vector<double> times;
    // Names and times match by index, so lines[1] was heard at times[1]. The size is asserted
    // before either is indexed.
    const auto lines = heard(&times);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0], "sfx_bb7_quickswish");
    EXPECT_TRUE(lines[1].starts_with("vo_bb4_badjob"));
    EXPECT_NEAR(times[1] - times[0], 0.3, 0.05);
    EXPECT_NEAR(levels().numeral(count).scaleX(), 1, 0.05) << "the right numeral stays, big";
    const int round = levels().round();
    ASSERT_TRUE(waitFor([&] { return levels().round() == round + 1; }, 6))
        << "the next round once the present has flown";
    EXPECT_GT(now() - roundAt, 3.5) << "not before";
    const double nextAt = now();
    // Still counted from the round of the wrong answer. This is the round after it, timed from its
    // start and left untouched, so the interval is one whole flight.
    ASSERT_TRUE(waitFor([&] { return levels().round() == round + 2; }, 6));
    EXPECT_NEAR(now() - nextAt, levels().flight(), 0.15) << "a round without a tap lasts its flight";

    // Nobody taps again: a round every 5 s, then the clock runs out and the fail film plays.
    ASSERT_TRUE(waitFor([] { return levels().phase() == Phase::Ending; }, 45));
    EXPECT_TRUE(levels().clock().ended());
    EXPECT_GE(levels().rounds(), 8);
    ASSERT_TRUE(waitFor([] { return game().failPlaying(); }, 5));
    EXPECT_EQ(levels().finish()->typeScreen(), FinishGame::kFail);
    heard();
    run("wait 1.5");
    shot("balloons-fail");
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 8)) << "the level selection comes back";
    // Long enough for a second return to the selection to be heard, if there were one.
    run("wait 3");
    const auto said = heard();
    EXPECT_TRUE(has(said, "vo_bb9_tryagain"));
    EXPECT_EQ(std::ranges::count(said, "vo_sg1_wanttoplayagame"), 1) << "the fail ending returns once";
}

TEST_P(BalloonsPlay, HelpSaysTheNextIdleLineAndIdleLinesComeSevenSecondsAfterTheLast)
{
    pickLevel(3);
    skipToPlay();
    EXPECT_GE(balloons(), 2) << "level 3 never one";
    heard();
    tapNode(*game().commonLayout()->help());
    EXPECT_TRUE(levels().helpBlocked());
    tapNode(*game().commonLayout()->help());  // A second tap during the line does nothing.
    run("wait 0.1");
    auto lines = heard();
    // Two taps were made, so a count of one shows that the second was ignored.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "vo_bb5_idle1"), 1);
    ASSERT_TRUE(waitFor([] { return !levels().helpBlocked(); }, 6)) << "help answers when its line ends";
    const double ended = now();
    // A poll takes the sounds since the poll before it, so the line turns up in a single poll, and
    // the wait ends there.
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_bb5_idle2"); }, 9));
    EXPECT_NEAR(now() - ended, Levels::kIdle, 0.2);
}

// A lost intro film is named once and the game goes on at once, rather than after 10 s of an
// empty intro.
TEST_P(BalloonsPlay, AMissingIntroFilmIsNamedAndTheGameGoesOnAtOnce)
{
    expectCaughtErrors();
    // SetUp has linked the full content and opened the game already. The film is taken away before
    // the level that needs it is picked.
    linkWithout(14, "subitize_intro");
    // Reads the log once to drop earlier events, so the count below starts from here.
    run("log");
    ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 10));
    tapNode(*current()->getNodeByTag("btn_1"));
    // The limit of 5 s is half the film's length, so a game that sat through an empty intro would
    // fail.
    ASSERT_TRUE(waitFor([] { return game().levels() != nullptr && levels().phase() == Phase::Tutorial; }, 5))
        << "the tutorial follows within a fade";
    int named = 0;
    const auto log = run("log");
    for (const auto& event : log["events"]) {
        // Counts an event when it is an error and has the film's name anywhere in its text; other
        // errors do not count.
        named += event["kind"] == "error" && event.dump().find("subitize_intro") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, 1) << "the lost film is named once";
}

// Runs the tests above once in each language; the value reaches them through language().
INSTANTIATE_TEST_SUITE_P(Languages, BalloonsPlay, testing::Values("en", "es"));

}  // namespace
