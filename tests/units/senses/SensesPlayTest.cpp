#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "SensesPlay.h"
#include "kidora/Kidora.h"
#include "units/unit6/activity/ActivityPrompts.h"
#include "units/unit6/activity/DragPairScreen.h"
#include "units/unit6/activity/TapPairScreen.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace senses_testing {
namespace {

using Activity = units::unit6::activity::Activity;
using Step = Activity::Step;
/// Timed steps keep their written lengths within one frame step.
constexpr double kOneStep = 1.0 / 60 + 1e-9;

TEST_F(SensesPlay, HearingIsExplainedOnceARunThenItsStartFilmSaysBothWordsAndTheIndexComesBack)
{
    open();
    auto music = activity().data().audio_music_activity();
    EXPECT_TRUE(music->playing());
    EXPECT_DOUBLE_EQ(music->volume(), Activity::kMusicVolume);
    shot("senses-index");

    tapSense("hear");
    const double tapped = now();
    ASSERT_TRUE(waitForStep(Step::Explanation, 3));
    run("wait 1.5");
    shot("senses-explanation-hear");
    ASSERT_TRUE(waitForStep(Step::Start));
    const auto* first = find("vo_ex6_hear_explanation_a");
    const auto* film = find("act_explanation_screens_hear");
    ASSERT_TRUE(first && film && find("cvo_ex2_hear"));
    EXPECT_NEAR(first->time - tapped, 1.2, 0.05) << "the explanation opens 1.2 s after the tap";
    EXPECT_NEAR(film->time - first->time, 1, kOneStep) << "its film a second after its first line";
    EXPECT_TRUE(Activity::explained("hear"));

    // The start film: the words in English, then in Spanish; the music gives way to the drums.
    ASSERT_TRUE(waitFor([&] { return find("vo_ex15_opposites") != nullptr; }, 15));
    EXPECT_TRUE(find("mvo_ex15_loud") && find("mvo_ex15_loud_spn") && find("mvo_ex15_quiet") &&
                find("mvo_ex15_quiet_spn") && find("sfx_louddrumscymbals"));
    EXPECT_EQ(find("mvo_ex15_loud_en"), nullptr);
    shot("senses-start-loud-quiet");
    EXPECT_FALSE(music->playing());
    ASSERT_TRUE(waitForStep(Step::Pair, 15)) << "the pair's screen follows its start film";
    EXPECT_FALSE(music->playing());
    tapCommon(activity().commonLayout()->skip_top_left());
    run("wait 0.2");
    tapCommon(activity().commonLayout()->back());
    ASSERT_TRUE(waitForStep(Step::Index, 1));
    EXPECT_EQ(activity().screen(), nullptr);
    EXPECT_TRUE(music->playing());
    run("wait 1.2");
    int welcomes = 0;
    for (const char* line : {"vo_ex1_letsexplore", "vo_ex1_tofindoutmore", "vo_ex1_wanttocontinue"}) {
        welcomes += find(line) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(welcomes, 1) << "a welcome-back line opens the index prompts";

    // Explained once a run: hearing goes straight to its start film.
    forget();
    tapSense("hear");
    const double again = now();
    ASSERT_TRUE(waitForStep(Step::Start, 3));
    EXPECT_EQ(find("act_explanation_screens_hear"), nullptr);
    const auto* start = find("act_start_loud_quiet");
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->time - again, 1.2, 0.05);
}

TEST_F(SensesPlay, StartScreensSayTheOtherLanguagesTwinAndStartWordsFollowTheLanguageButton)
{
    open();
    tapSense("touch");
    ASSERT_TRUE(waitForStep(Step::Explanation, 3));
    run("wait 2.1");  // The back button shows after 2 s.
    tapCommon(activity().commonLayout()->back());
    ASSERT_TRUE(waitForStep(Step::Index, 1));
    EXPECT_TRUE(Activity::explained("touch")) << "back keeps the explanation seen";

    tapCommon(activity().commonLayout()->locale_top_center());
    run("wait 0.2");
    EXPECT_EQ(velbric::core::Game::instance()->locale(), "es");
    EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "es");
    ASSERT_NE(find("vo_ex3_language"), nullptr);

    tapSense("touch");
    ASSERT_TRUE(waitForStep(Step::Start, 3));
    ASSERT_TRUE(waitFor([&] { return find("mvo_ex14_soft_en") != nullptr; }, 10))
        << "in Spanish, the twins are the English words";
    EXPECT_TRUE(find("mvo_ex14_hard") && find("mvo_ex14_hard_en"));
    EXPECT_EQ(find("mvo_ex14_hard_spn"), nullptr);
    shot("senses-start-hard-soft-es");

    // The pair opens; left halfway by the back button, it gives the index back.
    ASSERT_TRUE(waitForStep(Step::Pair, 15));
    tapCommon(activity().commonLayout()->skip_top_left());
    run("wait 0.2");
    tapCommon(activity().commonLayout()->back());
    ASSERT_TRUE(waitForStep(Step::Index, 1));
    tapCommon(activity().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return !onActivity() && current()->className() == kMenuClass; }, 5));
}

TEST_F(SensesPlay, TastingSlidesItsDockInAndAPairButtonStartsThatPair)
{
    open();
    tapSense("taste");
    ASSERT_TRUE(waitForStep(Step::Dock, 30));
    auto panel = activity().dockPanel();
    EXPECT_GT(panel->x(), Activity::kDockX) << "the dock slides in from the right";
    run("wait 0.8");
    EXPECT_FLOAT_EQ(panel->x(), Activity::kDockX);
    EXPECT_TRUE(activity().dockShowed());
    EXPECT_EQ(activity().presenter(), Activity::Presenter::Point);
    EXPECT_TRUE(activity().commonLayout()->back()->visible() && activity().commonLayout()->help()->visible());
    shot("senses-dock-taste");

    tapNode(*activity().menu()->dock()->dock_taste()->taste_sweet_bitter());
    ASSERT_TRUE(waitForStep(Step::Start, 3));
    EXPECT_EQ(activity().actualScreen(), "sweet_bitter");
    EXPECT_FALSE(activity().dockShowed()) << "the dock slides out";
    const double started = find("act_start_sweet_bitter")->time;
    ASSERT_TRUE(waitFor([&] { return find("sfx_drinkingspitting") != nullptr; }, 6));
    EXPECT_NEAR(find("sfx_drinkingspitting")->time - started, 4, 0.05);
    shot("senses-start-sweet-bitter");

    // The sense button opens the dock again over the start film.
    run("wait 1");
    EXPECT_FALSE(activity().menu()->touchable()) << "the dock waits for the pair";
}

TEST_F(SensesPlay, ASecondSenseOrHelpTouchedWhileTheFirstSenseOpensIsIgnored)
{
    open();
    tapSense("see");
    run("wait 0.05");
    tapSense("hear");
    tapCommon(activity().commonLayout()->help());
    ASSERT_TRUE(waitForStep(Step::Explanation, 3));
    EXPECT_NE(find("cvo_ex1_see"), nullptr);
    EXPECT_EQ(find("cvo_ex2_hear"), nullptr) << "one sense opens";
    EXPECT_EQ(activity().actualSense(), "see");
    EXPECT_FALSE(Activity::explained("hear"));
    EXPECT_FALSE(activity().prompts().dockRunning());
    run("wait 20");  // No help timeline opens a sense over the explanation and the dock.
    EXPECT_EQ(activity().actualSense(), "see");
    EXPECT_EQ(activity().step(), Step::Dock);
}

TEST_F(SensesPlay, HelpWhileTheDockPromptsHoldTheDockGivesItBackAtOnce)
{
    open();
    tapSense("see");
    ASSERT_TRUE(waitForStep(Step::Dock, 30));
    run("wait 15");  // The dock prompts hold the dock while they point at it.
    ASSERT_TRUE(activity().prompts().dockRunning());
    ASSERT_FALSE(activity().menu()->touchable());
    tapCommon(activity().commonLayout()->help());
    run("wait 0.2");
    EXPECT_TRUE(activity().menu()->touchable());
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_see()->see_big_small());
    ASSERT_TRUE(waitForStep(Step::Start, 3)) << "a pair button works during the dock help";
    EXPECT_EQ(activity().actualScreen(), "big_small");
}

/// The names that the senses say as they open.
const char* const kSenseNames[] = {"cvo_ex1_see", "cvo_ex2_taste", "cvo_ex2_hear", "cvo_ex2_touch", "cvo_ex2_smell"};

/// Seconds from `from` to each start of `id` at or after it.
template <class Events>
std::vector<double> startsOf(const Events& events, std::string_view id, double from)
{
    std::vector<double> starts;
    for (const auto& e : events) {
        if (e.id == id && e.time >= from) {
            starts.push_back(e.time - from);
        }
    }
    return starts;
}

TEST_F(SensesPlay, AnUntouchedIndexOpensASenseNotYetExplained)
{
    open();
    auto named = [&] {
        for (const char* line : kSenseNames) {
            if (const auto* said = find(line)) {
                return said;
            }
        }
        return static_cast<const Event*>(nullptr);
    };
    ASSERT_TRUE(waitFor([&] { return named() != nullptr; }, 30));
    const double opened = named()->time;
    // The ladder's lines at their written times, each within a step, on the clock of the index's
    // first showing (which starts its music).
    const double shown = find("music_activity")->time;
    const auto& events = log();
    const auto pictures = startsOf(events, "vo_ex4_taponapicture", shown);
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_NEAR(pictures[0], 1, kOneStep);
    EXPECT_NEAR(pictures[1], 12, kOneStep);
    ASSERT_EQ(startsOf(events, "vo_ex5_letmehelp", shown).size(), 1U);
    EXPECT_NEAR(startsOf(events, "vo_ex5_letmehelp", shown)[0], 23, kOneStep);
    ASSERT_FALSE(startsOf(events, "sfx_button", shown).empty());
    EXPECT_NEAR(startsOf(events, "sfx_button", shown)[0], 24, kOneStep);
    EXPECT_NEAR(opened - shown, 24.2, kOneStep) << "from the index's first showing";
    EXPECT_FALSE(activity().actualSense().empty());
}

TEST_F(SensesPlay, HelpOnTheIndexOpensASenseAtItsWrittenTime)
{
    open();
    run("wait 2");
    forget();
    tapCommon(activity().commonLayout()->help());
    ASSERT_TRUE(waitFor(
        [&] {
            return std::any_of(std::begin(kSenseNames), std::end(kSenseNames),
                               [&](const char* line) { return find(line) != nullptr; });
        },
        20));
    const auto* first = find("vo_ex4_taponapicture");
    ASSERT_TRUE(first) << "help starts with its line at once";
    const double started = first->time;
    double opened = 0;
    for (const char* line : kSenseNames) {
        if (const auto* said = find(line)) {
            opened = said->time;
        }
    }
    const auto& events = log();
    ASSERT_EQ(startsOf(events, "vo_ex5_letmehelp", started).size(), 1U);
    EXPECT_NEAR(startsOf(events, "vo_ex5_letmehelp", started)[0], 14, kOneStep);
    // The last click is the hand's: the first may be the help button's own.
    ASSERT_FALSE(startsOf(events, "sfx_button", started).empty());
    EXPECT_NEAR(startsOf(events, "sfx_button", started).back(), 15, kOneStep);
    EXPECT_NEAR(opened - started, 15.2, kOneStep);
}

TEST(SensesPrompts, TheWelcomeBackLinesRunInACycleFromARandomStart)
{
    for (unsigned n : {1U, 3U}) {
        std::vector<unsigned> list;
        std::vector<unsigned> got;
        for (unsigned i = 0; i < 2 * n; ++i) {
            got.push_back(units::unit6::activity::ActivityPrompts::returnCycleAudio(list, n));
        }
        EXPECT_EQ(std::set<unsigned>(got.begin(), got.end()).size(), n);
        for (unsigned i = 0; i + n < got.size(); ++i) {
            EXPECT_EQ(got[i], got[i + n]) << "a cycle of " << n;
            if (n > 1) {
                EXPECT_NE(got[i], got[i + 1]);
            }
        }
    }
}

}  // namespace
}  // namespace senses_testing

namespace senses_testing {
namespace {

using units::unit6::activity::TapPairScreen;

/// A tap-to-toggle pair, reached through its sense.
class TapPlay : public SensesPlay {
protected:
    void openPair(const std::string& sense, const std::string& language = "en")
    {
        open(language);
        tapSense(sense);
        ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    }
    [[nodiscard]] static TapPairScreen& screen() { return dynamic_cast<TapPairScreen&>(*activity().screen()); }
    /// Taps the object `k` of side `i` where it shows.
    void tapObject(int i, int k) { tapNode(screen().object(i, k).getNodeAt(screen().correct(i, k) ? 0 : 1)); }
    void fixSide(int i)
    {
        for (int k = 1; k <= screen().objects(); ++k) {
            if (!screen().correct(i, k)) {
                tapObject(i, k);
                run("wait 0.1");
            }
        }
    }
    void expectWrongsBetween(int least, int most)
    {
        for (int i : {0, 1}) {
            int wrongs = 0;
            for (int k = 1; k <= screen().objects(); ++k) {
                wrongs += screen().correct(i, k) ? 0 : 1;
            }
            EXPECT_TRUE(wrongs >= least && wrongs <= most) << wrongs << " wrong on side " << i;
        }
    }
    /// The ids of the lines said since the last `forget` that start with `prefix`.
    std::vector<std::string> said(std::string_view prefix)
    {
        std::vector<std::string> ids;
        for (const auto& e : log()) {
            if (e.id.rfind(prefix, 0) == 0) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }
    [[nodiscard]] static velbric::ui::SequenceNode& friendNode(std::string_view id)
    {
        return dynamic_cast<velbric::ui::SequenceNode&>(*screen().layout()->getNodeById(id));
    }
};
using LoudQuietPlay = TapPlay;

TEST_F(LoudQuietPlay, BothSidesPlayTheirPayoffsThenTheClosingFreePlayAndTheIndexAfterTwentySecondsUntouched)
{
    openPair("hear");
    expectWrongsBetween(2, 3);
    ASSERT_TRUE(activity().commonLayout()->skip_top_left()->visible()) << "the first tap screen's tutorial";
    tapCommon(activity().commonLayout()->skip_top_left());
    run("wait 0.2");
    EXPECT_FALSE(activity().tutorialTapping());
    shot("senses-loud-quiet-before");

    // A right object made wrong again is tapped back; the side pays off when all four are right.
    tapObject(1, 1);
    run("wait 0.1");
    forget();
    fixSide(1);
    const double solved = now();
    ASSERT_TRUE(waitFor([&] { return find("vo_ex15_payoff_bommi") != nullptr; }, 3));
    EXPECT_NEAR(find("vo_ex15_payoff_bommi")->time - solved, 2, 0.15);
    EXPECT_FALSE(activity().commonLayout()->help()->touchable());
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_quiet") != nullptr; }, 10));
    auto& right = screen().side(1);
    auto& film = right.getNodeAt(right.nodeCount() - 1);
    EXPECT_FLOAT_EQ(film.x(), 512);
    EXPECT_FLOAT_EQ(film.y(), 93);
    ASSERT_TRUE(waitFor([&] { return screen().finished(1); }, 10));
    EXPECT_TRUE(activity().commonLayout()->help()->touchable());
    run("wait 3");
    shot("senses-loud-quiet-right-solved");

    // The solved side's pictures are gone: a tap where one stood changes nothing.
    const bool before = screen().correct(1, 2);
    tapObject(1, 2);
    run("wait 0.2");
    EXPECT_EQ(screen().correct(1, 2), before);

    forget();
    fixSide(0);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_loud") != nullptr; }, 10));
    ASSERT_TRUE(waitFor([&] { return screen().finished(0); }, 10));
    const double started = now();
    ASSERT_TRUE(waitFor([&] { return find("vo_ex15_solved") != nullptr; }, 5));
    EXPECT_NEAR(find("vo_ex15_solved")->time - started, 3, 0.15);
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex15_quiet") != nullptr; }, 15)) << "the presenter's closing";
    run("wait 3");
    shot("senses-loud-quiet-after");

    // Free play: the first loud thing says what loud things are, then its own words in turn.
    forget();
    auto airplane = screen().layout()->getNodeById("left_area");
    ASSERT_TRUE(airplane);
    auto& plane = static_cast<velbric::core::NodeGroup&>(*airplane).getNodeAt(0);
    tapNode(plane);
    run("wait 2");
    tapNode(plane);
    run("wait 2");
    tapNode(plane);
    run("wait 2");
    EXPECT_EQ(said("vo_ex15_"),
              (std::vector<std::string>{"vo_ex15_solved_loud", "vo_ex15_loudairplane", "vo_ex15_loudairplane_spn"}));

    // Left alone for 20 s: the back button blinks for 3.3 s and the index comes back.
    forget();
    ASSERT_TRUE(waitFor([&] { return find("vo_sg17_hmmletstrydifferent") != nullptr; }, 22));
    const double blinked = find("vo_sg17_hmmletstrydifferent")->time;
    ASSERT_TRUE(waitForStep(Activity::Step::Index, 5));
    EXPECT_NEAR(find("music_activity")->time - blinked, 3.3, kOneStep);
    EXPECT_FLOAT_EQ(activity().commonLayout()->back()->alpha(), 1);
}

TEST_F(TapPlay, HardAndSoftClickAtEveryTapDrakkoAnswersTheHardSideAndEachSidePaysOffInItsOrder)
{
    openPair("touch", "es");
    expectWrongsBetween(2, 3);
    tapCommon(activity().commonLayout()->skip_top_left());
    run("wait 0.2");
    shot("senses-hard-soft-before");

    // A hard object tapped right makes Drakko nod, tapped wrong shake his head; each tap clicks and
    // says the thing in the first language.
    int k = 1;
    while (screen().correct(0, k)) {
        ++k;
    }
    forget();
    tapObject(0, k);
    run("wait 0.1");
    EXPECT_EQ(friendNode("drakko").sequence()->stateIndex(), 2);
    EXPECT_NE(find("sfx_generic"), nullptr);
    tapObject(0, k);
    run("wait 0.1");
    EXPECT_EQ(friendNode("drakko").sequence()->stateIndex(), 1);
    EXPECT_EQ(said("mvo_ex14_").size(), 2U);
    for (const auto& id : said("mvo_ex14_")) {
        EXPECT_TRUE(id.ends_with("_spn")) << id;
    }

    // The soft side: a drum roll at once, its film a second later, fading in, jumps and its line.
    forget();
    fixSide(1);
    const double soft = now();
    ASSERT_NE(find("sfx_drumroll"), nullptr);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_soft") != nullptr; }, 3));
    EXPECT_NEAR(find("act_payoff_soft")->time - soft, 1, 0.15);
    ASSERT_TRUE(waitFor([&] { return find("vo_ex14_solved_soft") != nullptr; }, 5));
    EXPECT_NEAR(find("vo_ex14_solved_soft")->time - soft, 4, 0.15);
    ASSERT_TRUE(waitFor([&] { return screen().finished(1); }, 10));
    ASSERT_TRUE(waitFor([&] { return screen().side(1).getNodeAt(0).visible(); }, 10)) << "the soft payoff loops";
    for (int c = 1; c < screen().side(1).nodeCount(); ++c) {
        EXPECT_FLOAT_EQ(screen().side(1).getNodeAt(c).alpha(), 0) << "child " << c << ", the aliens included";
    }
    shot("senses-hard-soft-right-solved");

    // The hard side: nothing for 3 s, then Drakko's bridge line; its end brings the film and takes
    // Drakko out of the picture.
    forget();
    fixSide(0);
    const double hard = now();
    ASSERT_TRUE(waitFor([&] { return find("vo_ex14_payoff_drakkobridge") != nullptr; }, 5));
    EXPECT_NEAR(find("vo_ex14_payoff_drakkobridge")->time - hard, 3, 0.15);
    EXPECT_EQ(find("act_payoff_hard"), nullptr);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_hard") != nullptr; }, 10));
    EXPECT_FALSE(friendNode("drakko").visible());
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex14_soft") != nullptr; }, 30)) << "the presenter's closing";
    run("wait 3");
    shot("senses-hard-soft-after");

    // Free play: no solved line of the side first, the thing's words in turn, Spanish first.
    forget();
    auto& area = dynamic_cast<velbric::core::NodeGroup&>(*screen().layout()->getNodeById("right_area"));
    for (int n = 0; n < 3; ++n) {
        tapNode(area.getNodeAt(0));
        run("wait 2");
    }
    EXPECT_EQ(said("mvo_ex14_"),
              (std::vector<std::string>{"mvo_ex14_softpillow_spn", "mvo_ex14_softpillow", "mvo_ex14_softpillow_spn"}));
    EXPECT_TRUE(said("vo_ex14_solved").empty());
}

TEST_F(TapPlay, BigAndSmallShowTheDockInTheTutorialAndASolvedLineCutByATapStillPaysOff)
{
    open();
    tapSense("see");
    ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_see()->see_big_small());
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    expectWrongsBetween(2, 4);
    EXPECT_EQ(screen().objects(), 5);
    EXPECT_FALSE(activity().menu()->touchable()) << "the menu waits for the tutorial";
    run("wait 0.6");
    shot("senses-big-small-before");

    // The tutorial points at the sense button, slides the dock in and out, and gives the menu back.
    forget();
    ASSERT_TRUE(waitFor([&] { return activity().dockShowed(); }, 30)) << "the dock slides in";
    ASSERT_TRUE(waitFor([&] { return !screen().introRunning(); }, 30));
    EXPECT_FALSE(activity().dockShowed());
    EXPECT_TRUE(activity().menu()->touchable());
    EXPECT_FALSE(activity().tutorialTapping());

    // Each friend answers its own side: Bommi nods at a big thing, Tamsel shakes her head at a
    // small thing made big.
    int k = 1;
    while (screen().correct(0, k)) {
        ++k;
    }
    tapObject(0, k);
    run("wait 0.1");
    EXPECT_EQ(friendNode("bommi").sequence()->stateIndex(), 1);
    EXPECT_EQ(friendNode("tamsel").sequence()->stateIndex(), 2);
    k = 1;
    while (!screen().correct(1, k)) {
        ++k;
    }
    tapObject(1, k);
    run("wait 0.1");
    EXPECT_EQ(friendNode("tamsel").sequence()->stateIndex(), 1);

    // The big side is solved; while its solved line plays, the see button gives the touches back
    // and a tap on the small side cuts the line. The big side pays off all the same.
    forget();
    fixSide(0);
    ASSERT_TRUE(waitFor([&] { return find("vo_ex13_solved_big") != nullptr; }, 4));
    tapNode(*activity().menu()->see());
    run("wait 1");
    tapObject(1, k);
    run("wait 0.1");
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_big") != nullptr; }, 3)) << "the cut line still pays off";
    EXPECT_NE(find("vo_ex13_payoff_paintingbommi"), nullptr);
    ASSERT_TRUE(waitFor([&] { return screen().finished(0); }, 10));
    const bool before = screen().correct(0, 1);
    tapObject(0, 1);
    run("wait 0.2");
    EXPECT_EQ(screen().correct(0, 1), before) << "a solved side stays as it is";

    // Help with one small-side object left wrong asks about that one. (The dock the see button
    // opened slides out by itself, and nothing takes touches while it slides.)
    ASSERT_TRUE(waitFor([&] { return !activity().dockShowed() && activity().touchable(); }, 8));
    for (int n = 1; n <= screen().objects(); ++n) {
        int wrongs = 0;
        for (int m = 1; m <= screen().objects(); ++m) {
            wrongs += screen().correct(1, m) ? 0 : 1;
        }
        if (wrongs > 1 && !screen().correct(1, n)) {
            tapObject(1, n);
            run("wait 0.1");
        }
    }
    forget();
    run("wait 2");
    tapCommon(activity().commonLayout()->help());
    run("wait 0.2");
    EXPECT_NE(find("vo_ex13_whataboutthisone"), nullptr);
    fixSide(1);
    const bool closed = waitFor([&] { return find("cvo_ex13_small") != nullptr; }, 40);
    if (!closed) {
        // What happened, to tell which line or side held the closing back.
        for (const auto& e : log()) {
            std::cerr << "  " << e.time << " " << e.kind << " " << e.id << "\n";
        }
        std::cerr << "  sides finished " << screen().finished(0) << screen().finished(1) << ", right things wrong "
                  << !screen().correct(1, 1) << !screen().correct(1, 2) << !screen().correct(1, 3)
                  << !screen().correct(1, 4) << !screen().correct(1, 5) << "\n";
    }
    ASSERT_TRUE(closed) << "the presenter's closing";
    run("wait 3");
    shot("senses-big-small-after");

    // Free play: each thing says its words in turn, no solved line first.
    forget();
    auto& area = dynamic_cast<velbric::core::NodeGroup&>(*screen().layout()->getNodeById("right_area"));
    tapNode(area.getNodeAt(0));
    run("wait 2");
    tapNode(area.getNodeAt(0));
    run("wait 2");
    EXPECT_EQ(said("mvo_ex13_"), (std::vector<std::string>{"mvo_ex13_smallcloud", "mvo_ex13_smallcloud_spn"}));
}

TEST_F(TapPlay, DimAndBrightLightEachRoomByItsLightsAndTheHintClimbsThreeSteps)
{
    open();
    tapSense("see");
    ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_see()->see_dim_bright());
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    expectWrongsBetween(2, 3);
    EXPECT_EQ(screen().objects(), 3);
    tapCommon(activity().commonLayout()->skip_top_left());
    run("wait 0.6");
    shot("senses-dim-bright-before");

    // A room's walls and friend take the state of its level: the bright things it shows.
    constexpr std::array kWalls{4, 1, 0, 2};  // by level, the walls' states
    const auto levelOf = [](int i) {
        int right = 0;
        for (int k = 1; k <= 3; ++k) {
            right += screen().correct(i, k) ? 1 : 0;
        }
        return i == 0 ? right : 3 - right;
    };
    const auto walls = [](int i) {
        return friendNode(i == 0 ? "walls_dimbright_left" : "walls_dimbright_right").sequence()->stateIndex();
    };
    EXPECT_EQ(walls(0), kWalls.at(static_cast<std::size_t>(levelOf(0))));
    EXPECT_EQ(walls(1), kWalls.at(static_cast<std::size_t>(levelOf(1))));
    EXPECT_LE(levelOf(0), 1);
    EXPECT_GE(levelOf(1), 2);

    // The hint: the wrong things with the instructions, 10 s after them the hand on help, 7 s later
    // on the sense button and back.
    forget();
    ASSERT_TRUE(waitFor([&] { return find("vo_ex11_brightdim_instructions") != nullptr; }, 10));
    const auto* instructions = find("vo_ex11_brightdim_instructions");
    const double ended = instructions->time + activity().data().audio_vo_ex11_brightdim_instructions()->duration();
    ASSERT_TRUE(waitFor([&] { return find("vo_ex11_taponthisbuttonforhelp") != nullptr; }, 20));
    EXPECT_NEAR(find("vo_ex11_taponthisbuttonforhelp")->time - ended, 10, kOneStep);
    ASSERT_TRUE(waitFor([&] { return find("vo_ex11_tapheretoexploreother") != nullptr; }, 10));
    EXPECT_NEAR(find("vo_ex11_tapheretoexploreother")->time - find("vo_ex11_taponthisbuttonforhelp")->time, 7,
                kOneStep);

    // A dim-room object made right darkens the room by one; Drakko nods, lit with it, then rests.
    int k = 1;
    while (screen().correct(1, k)) {
        ++k;
    }
    const int before = levelOf(1);
    tapObject(1, k);
    run("wait 0.1");
    EXPECT_EQ(levelOf(1), before - 1);
    EXPECT_EQ(walls(1), kWalls.at(static_cast<std::size_t>(before - 1)));
    constexpr std::array kDrakkoYes{1, 3, 4, 2};
    EXPECT_EQ(friendNode("drakko").sequence()->stateIndex(), kDrakkoYes.at(static_cast<std::size_t>(before - 1)));
    auto& fx = dynamic_cast<velbric::core::NodeGroup&>(*screen().layout()->getNodeById("right_fx"));
    auto& lantern = *screen().object(1, 2).getNodeById("alien_lantern_dimbright");
    EXPECT_EQ(fx.getNodeById("dimbright_lantern_fx")->visible(), lantern.visible()) << "the glow follows its light";

    // Both rooms solved: the bright one stands at less bright, the dim one at dim, each pays off
    // after its solved line, and the presenter names the pair.
    forget();
    fixSide(0);
    EXPECT_EQ(walls(0), kWalls[3]);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_bright") != nullptr; }, 15));
    EXPECT_NE(find("vo_ex11_payoff_bommiawake"), nullptr);
    ASSERT_TRUE(waitFor([&] { return screen().finished(0); }, 10));
    ASSERT_TRUE(waitFor([&] { return !activity().dockShowed() && activity().touchable(); }, 8));
    fixSide(1);
    EXPECT_EQ(walls(1), kWalls[0]);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_dim") != nullptr; }, 15));
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex11_dim") != nullptr; }, 40)) << "the presenter's closing";
    EXPECT_FALSE(activity().data().atlas_bright()->loaded()) << "no room is ever fully bright";
    run("wait 3");
    shot("senses-dim-bright-after");
}

TEST_F(TapPlay, EmptyAndFullSwapALoadWhenItsClipEndsAndAPayoffCuttingTheOthersStartStillEndsThePair)
{
    open();
    tapSense("see");
    ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_see()->see_empty_full());
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    EXPECT_EQ(screen().objects(), 3);
    int wrongLoads = 0;
    int wrongPicnic = 0;
    for (int k = 1; k <= 3; ++k) {
        wrongLoads += screen().correct(0, k) ? 0 : 1;
        wrongPicnic += screen().correct(1, k) ? 0 : 1;
    }
    EXPECT_EQ(wrongLoads, 2) << "one load starts empty";
    EXPECT_TRUE(wrongPicnic == 1 || wrongPicnic == 2) << wrongPicnic;
    auto& balloon = *screen().balloon();
    EXPECT_TRUE(balloon.clipRunning()) << "the opening clip";
    tapCommon(activity().commonLayout()->skip_top_left());
    ASSERT_TRUE(waitFor([&] { return !balloon.clipRunning(); }, 5));
    run("wait 1.5");
    EXPECT_LT(balloon.offset(), 0) << "the balloon bobs";
    shot("senses-empty-full-before");

    // A full load empties only when its clip has played; then the balloon bobs again.
    int k = 1;
    while (screen().correct(0, k)) {
        ++k;
    }
    forget();
    tapObject(0, k);
    run("wait 0.5");
    EXPECT_FALSE(screen().correct(0, k)) << "the load waits for its clip";
    EXPECT_TRUE(balloon.clipRunning());
    shot("senses-empty-full-clip");
    ASSERT_TRUE(waitFor([&] { return screen().correct(0, k); }, 3));
    EXPECT_FALSE(balloon.clipRunning());
    EXPECT_FALSE(said("mvo_ex12_full").empty()) << "the load says what it was";

    // A picnic thing made empty makes both friends shake their heads, made full again nod.
    int r = 1;
    while (!screen().correct(1, r)) {
        ++r;
    }
    tapObject(1, r);
    run("wait 0.1");
    EXPECT_FALSE(screen().correct(1, r));
    EXPECT_EQ(friendNode("bommi").sequence()->stateIndex(), 0);
    EXPECT_EQ(friendNode("okki").sequence()->stateIndex(), 0);
    tapObject(1, r);
    run("wait 0.1");
    EXPECT_TRUE(screen().correct(1, r));
    EXPECT_EQ(friendNode("bommi").sequence()->stateIndex(), 2);
    EXPECT_EQ(friendNode("okki").sequence()->stateIndex(), 1);

    // The last load is tapped and, while its clip plays, the picnic is made full: both sides are
    // solved within moments, so one side's payoff starts while the other's first section plays,
    // cuts it, and that side counts as done all the same.
    ASSERT_TRUE(waitFor([&] { return activity().touchable() && !activity().dockShowed(); }, 8));
    forget();
    fixSide(0);
    fixSide(1);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_balloon") && find("act_payoff_picnic"); }, 20));
    EXPECT_NE(find("vo_ex12_payoff_drakkoballoon"), nullptr);
    EXPECT_NE(find("vo_ex12_solved_empty"), nullptr);
    EXPECT_NE(find("vo_ex12_solved_full"), nullptr);
    const bool balloonFirst = find("act_payoff_balloon")->time < find("act_payoff_picnic")->time;
    EXPECT_TRUE(screen().finished(balloonFirst ? 0 : 1)) << "the cut section counts as ended";
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex12_full") != nullptr; }, 30)) << "the presenter's closing";
    EXPECT_LT(find("cvo_ex12_empty")->time, find("cvo_ex12_full")->time);
    run("wait 3");
    shot("senses-empty-full-after");

    // Free play: the full bottle always says its word and then what it is full of; the empty
    // sandbag says its words in turn.
    forget();
    auto& right = dynamic_cast<velbric::core::NodeGroup&>(*screen().layout()->getNodeById("right_area"));
    auto& left = dynamic_cast<velbric::core::NodeGroup&>(*screen().layout()->getNodeById("left_area"));
    for (int n = 0; n < 2; ++n) {
        tapNode(right.getNodeAt(2));
        run("wait 5");
    }
    for (int n = 0; n < 2; ++n) {
        tapNode(left.getNodeAt(0));
        run("wait 4");
    }
    EXPECT_EQ(said("mvo_ex12_"), (std::vector<std::string>{"mvo_ex12_fullbottle", "mvo_ex12_fullbottle",
                                                           "mvo_ex12_emptybag", "mvo_ex12_emptybag_spn"}));
    EXPECT_EQ(said("vo_ex12_thebottle").size(), 2U);

    // Left alone, the back button blinks; a pair picked in the dock meanwhile plays on, with the
    // back button whole again.
    forget();
    ASSERT_TRUE(waitFor([&] { return find("vo_sg17_hmmletstrydifferent") != nullptr; }, 22));
    run("wait 1");
    tapNode(*activity().menu()->see());
    ASSERT_TRUE(waitFor([&] { return activity().dockShowed() && activity().touchable(); }, 3));
    tapNode(*activity().menu()->dock()->dock_see()->see_big_small());
    ASSERT_TRUE(waitForStep(Activity::Step::Start, 5));
    run("wait 4");
    EXPECT_EQ(activity().step(), Activity::Step::Start) << "the old screen's ending is gone with it";
    EXPECT_FLOAT_EQ(activity().commonLayout()->back()->alpha(), 1);
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    EXPECT_EQ(activity().actualScreen(), "big_small");
}

/// A drag-to-sort pair, reached through its sense.
class DragPlay : public TapPlay {
protected:
    [[nodiscard]] static units::unit6::activity::DragPairScreen& dragScreen()
    {
        return dynamic_cast<units::unit6::activity::DragPairScreen&>(*activity().screen());
    }
    /// Drags the food offered now to `x`, at the height it stands.
    void dragFoodTo(float x)
    {
        auto& food = dragScreen().current()->getNodeAt(0);
        const auto [fromX, fromY] = centre(food);
        run("drag " + std::to_string(fromX) + " " + std::to_string(fromY) + " " + std::to_string(x) + " " +
            std::to_string(fromY) + " 0.4");
    }
    /// Opens sour, salty and spicy from the taste dock and skips its intro to the first food.
    void openSaltySourSpicy()
    {
        tapSense("taste");
        ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
        run("wait 1");
        tapNode(*activity().menu()->dock()->dock_taste()->taste_salty_sour_spicy());
        ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
        ASSERT_TRUE(waitFor([&] { return activity().commonLayout()->skip_top_left()->visible(); }, 30));
        tapCommon(activity().commonLayout()->skip_top_left());
        ASSERT_TRUE(nextFood(nullptr));
    }
    /// Waits for the host to offer the next food after `before`.
    bool nextFood(const velbric::core::NodeGroup* before)
    {
        return waitFor(
            [&] {
                auto* now = dragScreen().current();
                return now != nullptr && now != before && now->alpha() == 1 && dragScreen().layout()->touchable();
            },
            10);
    }
};

TEST_F(DragPlay, SweetAndBitterSortSevenFoodsAndAWrongDropOfTheLastFoodKeepsThePairOpen)
{
    open();
    tapSense("taste");
    ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_taste()->taste_sweet_bitter());
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    EXPECT_EQ(dragScreen().foods(), 7);
    ASSERT_TRUE(waitFor([&] { return activity().commonLayout()->skip_top_left()->visible(); }, 10))
        << "the first drag screen's tutorial";
    tapCommon(activity().commonLayout()->skip_top_left());
    EXPECT_FALSE(activity().tutorialDragging());
    ASSERT_TRUE(nextFood(nullptr));
    shot("senses-sweet-bitter-before");

    // A food dropped on the wrong half glides back, unsaid and uncounted; Bommi shakes his head.
    const auto sideX = [](const velbric::core::NodeGroup& food) { return food.tag() == "left" ? 256.0F : 768.0F; };
    auto* first = dragScreen().current();
    const float wrongX = sideX(*first) < 512 ? 768 : 256;
    forget();
    dragFoodTo(wrongX);
    run("wait 0.4");
    EXPECT_EQ(dragScreen().placed(), 0);
    EXPECT_TRUE(said("vo_ex16_").empty());
    EXPECT_FLOAT_EQ(first->getNodeAt(0).x(), 512) << "back on Bommi's plate";
    auto& bommi = dynamic_cast<velbric::ui::SequenceNode&>(*dragScreen().layout()->getNodeById("bommi"));
    EXPECT_EQ(bommi.sequence()->stateIndex(), 3);

    // Six foods to their sides, each saying its words; then the last one dropped wrong and left:
    // the pair stays open, with its hint, until that food too is placed.
    std::set<const velbric::core::NodeGroup*> seen;
    for (int n = 0; n < 6; ++n) {
        auto* food = dragScreen().current();
        EXPECT_TRUE(seen.insert(food).second) << "each food comes once";
        forget();
        dragFoodTo(sideX(*food));
        run("wait 0.3");
        EXPECT_EQ(dragScreen().placed(), n + 1);
        EXPECT_EQ(said("vo_ex16_").size(), 1U);
        ASSERT_TRUE(nextFood(food));
    }
    auto* last = dragScreen().current();
    dragFoodTo(sideX(*last) < 512 ? 768 : 256);
    forget();
    run("wait 22");
    EXPECT_EQ(activity().step(), Activity::Step::Pair) << "an unplaced food keeps the child here";
    EXPECT_EQ(find("vo_sg17_hmmletstrydifferent"), nullptr);
    EXPECT_NE(find("vo_ex16_sweetbitter_instructions"), nullptr) << "the hint instead";

    // The last food placed: the payoff, the solved line 4 s on, the presenter's two words.
    forget();
    dragFoodTo(sideX(*last));
    const double done = now();
    EXPECT_EQ(dragScreen().placed(), 7);
    ASSERT_TRUE(waitFor([&] { return find("vo_ex16_solved_food") != nullptr; }, 6));
    EXPECT_NEAR(find("vo_ex16_solved_food")->time - done, 4, 0.15);
    EXPECT_NE(find("act_payoff_sweet_bitter"), nullptr);
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex16_bitter") != nullptr; }, 20)) << "the presenter's closing";
    EXPECT_LT(find("cvo_ex16_sweet")->time, find("cvo_ex16_bitter")->time);
    run("wait 3");
    shot("senses-sweet-bitter-after");

    // Free play: Okki's line first, then the food's words in turn.
    forget();
    auto& sweets = dynamic_cast<velbric::core::NodeGroup&>(*dragScreen().layout()->getNodeById("left_area"));
    ASSERT_TRUE(sweets.visible());
    for (int n = 0; n < 3; ++n) {
        tapNode(sweets.getNodeAt(0));
        run("wait 3");
    }
    EXPECT_EQ(said("vo_ex16_"),
              (std::vector<std::string>{"vo_ex16_solved_okki_sweet", "vo_ex16_sweetapple", "vo_ex16_sweetapple_spn"}));

    // Left alone for 20 s, the index comes back.
    ASSERT_TRUE(waitForStep(Activity::Step::Index, 26));
}

TEST_F(DragPlay, StinkyAndFragrantComeASecondApartAndPayOffTwoSecondsAfterTheEighthInSpanish)
{
    open("es");
    tapSense("smell");
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    EXPECT_EQ(dragScreen().foods(), 8);
    ASSERT_NE(dragScreen().current(), nullptr) << "the first thing comes with the screen";
    ASSERT_TRUE(waitFor([&] { return activity().touchable(); }, 5));
    run("wait 0.6");
    tapCommon(activity().commonLayout()->skip_top_left());
    ASSERT_TRUE(nextFood(nullptr));
    shot("senses-stinky-fragrant-before");

    // A wrong drop: back to its place, Drakko shakes his head and then rests again.
    const auto sideX = [](const velbric::core::NodeGroup& thing) { return thing.tag() == "left" ? 200.0F : 820.0F; };
    auto& drakko = dynamic_cast<velbric::ui::SequenceNode&>(*dragScreen().layout()->getNodeById("drakko"));
    auto* first = dragScreen().current();
    dragFoodTo(sideX(*first) < 512 ? 820 : 200);
    run("wait 0.1");
    EXPECT_EQ(dragScreen().placed(), 0);
    EXPECT_EQ(drakko.sequence()->stateIndex(), 0);
    ASSERT_TRUE(waitFor([&] { return drakko.sequence()->stateIndex() == 2; }, 5));

    // Each right drop says the thing in Spanish and brings the next a second later.
    forget();
    for (int n = 0; n < 8; ++n) {
        auto* thing = dragScreen().current();
        dragFoodTo(sideX(*thing));
        if (n < 7) {
            run("wait 0.9");
            EXPECT_EQ(dragScreen().current(), thing) << "not before a second";
            if (n == 0) {
                // Each thing fades in over 0.3 s.
                ASSERT_TRUE(waitFor([&] { return dragScreen().current() != thing; }, 1));
                run("wait 0.12");
                EXPECT_GT(dragScreen().current()->alpha(), 0.2F);
                EXPECT_LT(dragScreen().current()->alpha(), 0.9F) << "still fading after 0.12 s";
            }
            ASSERT_TRUE(nextFood(thing));
        }
    }
    const double done = now();
    for (const auto& id : said("vo_ex18_")) {
        EXPECT_TRUE(id.ends_with("_spn")) << id;
    }
    EXPECT_EQ(said("vo_ex18_").size(), 8U);
    ASSERT_TRUE(waitFor([&] { return find("act_payoff_stinky_fragant") != nullptr; }, 5));
    EXPECT_NEAR(find("act_payoff_stinky_fragant")->time - done, 2, 0.15);
    EXPECT_NEAR(find("vo_ex18_solved")->time - done, 2, 0.15);
    ASSERT_TRUE(waitFor([&] { return find("sfx_party") != nullptr; }, 6));
    EXPECT_NEAR(find("sfx_party")->time - done, 6, 0.15);
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex18_fragrant") != nullptr; }, 20)) << "the presenter's closing";
    EXPECT_LT(find("cvo_ex18_stinky")->time, find("cvo_ex18_fragrant")->time);
    run("wait 3");
    shot("senses-stinky-fragrant-after");

    // The things faded out with the film's fade-in; Mippo's place in the film takes taps and does
    // nothing with them.
    EXPECT_FLOAT_EQ(dragScreen().layout()->getNodeById("objects")->alpha(), 0);
    auto mippo = base::cast<velbric::ui::Button>(dragScreen().layout()->getNodeById("mippo_area"));
    ASSERT_TRUE(mippo);
    EXPECT_EQ(mippo->actionListener(), dynamic_cast<velbric::ui::ActionListener*>(&dragScreen()));
    forget();
    tapNode(*mippo);
    run("wait 1");
    EXPECT_TRUE(said("vo_").empty());
    EXPECT_EQ(activity().step(), Activity::Step::Pair);

    // Free play in Spanish: Drakko's line, then the words at once, Spanish first.
    forget();
    auto& stinky = dynamic_cast<velbric::core::NodeGroup&>(*dragScreen().layout()->getNodeById("left_area"));
    for (int n = 0; n < 3; ++n) {
        tapNode(stinky.getNodeAt(0));
        run("wait 0.1");
        EXPECT_FALSE(said("vo_ex18_").empty()) << "at once";
        run("wait 3");
    }
    EXPECT_EQ(said("vo_ex18_"),
              (std::vector<std::string>{"vo_ex18_solved_stinky", "vo_ex18_stinkyfish_spn", "vo_ex18_stinkyfish"}));
}

TEST_F(DragPlay, SourSaltyAndSpicyGoToTheirFriendsByTheBordersAndPayOffWithoutThePresenter)
{
    open();
    tapSense("taste");
    ASSERT_TRUE(waitForStep(Activity::Step::Dock, 60));
    run("wait 1");
    tapNode(*activity().menu()->dock()->dock_taste()->taste_salty_sour_spicy());
    ASSERT_TRUE(waitForStep(Activity::Step::Pair, 60));
    EXPECT_EQ(find("mvo_ex16_sweet"), nullptr) << "no start screen";
    EXPECT_EQ(dragScreen().foods(), 8);
    auto& layout = *dragScreen().layout();
    const auto node = [&](std::string_view id) -> velbric::core::Node& { return *layout.getNodeById(id); };
    const auto state = [&](std::string_view id) {
        return dynamic_cast<velbric::ui::SequenceNode&>(node(id)).sequence()->stateIndex();
    };
    const auto fire = [&](std::string_view id) -> velbric::ui::AnimationNode& {
        return dynamic_cast<velbric::ui::AnimationNode&>(node(id));
    };
    EXPECT_FLOAT_EQ(node("ballon_drakko_fx").alpha(), 0);

    // The intro says who wants what, a bubble over each friend, before the hand shows the way.
    ASSERT_TRUE(waitFor([&] { return find("vo_ex17_mippowantsspicy") != nullptr; }, 30));
    EXPECT_LT(find("mvo_ex8_soursaltyspicy")->time, find("vo_ex17_soursaltyspicy_instructions")->time);
    EXPECT_LT(find("vo_ex17_okkiwantssour")->time, find("vo_ex17_drakkowantssalty")->time);
    EXPECT_FLOAT_EQ(node("ballon_pulpo_fx").alpha(), 1);
    ASSERT_TRUE(waitFor([&] { return activity().commonLayout()->skip_top_left()->visible(); }, 10));
    tapCommon(activity().commonLayout()->skip_top_left());
    ASSERT_TRUE(nextFood(nullptr));
    run("wait 0.4");
    EXPECT_FLOAT_EQ(node("ballon_mippo_fx").alpha(), 1);
    shot("senses-salty-sour-spicy-before");

    // A tap on a friend says what the friend wants, unless a voice is talking.
    run("wait 4");
    forget();
    tapNode(node("drakko"));
    tapNode(node("ballon_pulpo_fx"));
    EXPECT_EQ(said("vo_ex17_"), std::vector<std::string>{"vo_ex17_drakkowantssalty"});

    // The first food of each taste is tried at the borders first: a sour food at 650 is wrong and
    // puckers Mippo, at 512 right (and Drakko puckers all the same); a salty food at 512 is wrong
    // and nobody answers, at 650 right; the pepper at 512 sets Drakko on fire, at 650 it is right
    // and Mippo breathes fire a moment later. The others go to the middle of their friends.
    struct Try {
        float x;
        bool right;
        std::string_view friendId;  ///< who answers, and by which state
        std::int32_t state;
    };
    using D = units::unit6::activity::ActivityData;
    const std::map<std::string, std::vector<Try>> borders{
        {"sour",
         {{650, false, "mippo", D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_SOUR},
          {512, true, "drakko", D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_SOUR}}},
        {"salty", {{512, false, "", 0}, {650, true, "", 0}}},
        {"spicy", {{512, false, "drakko", D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_SPICY}, {650, true, "", 0}}},
    };
    const std::map<std::string, float> middle{{"sour", 256}, {"salty", 581}, {"spicy", 837}};
    const std::map<std::string, std::pair<std::string, int>> areas{
        {"sour", {"left_area", 3}}, {"salty", {"center_area", 4}}, {"spicy", {"right_area", 1}}};
    std::map<std::string, int> count;
    std::set<const velbric::core::NodeGroup*> seen;
    double done = 0;
    for (int n = 0; n < 8; ++n) {
        auto* food = dragScreen().current();
        ASSERT_NE(food, nullptr);
        EXPECT_TRUE(seen.insert(food).second) << "each food comes once";
        const std::string taste(food->tag());
        std::vector<Try> tries = count[taste] == 0 ? borders.at(taste) : std::vector<Try>{{middle.at(taste), true}};
        for (const auto& t : tries) {
            ASSERT_TRUE(waitFor(
                [&] {
                    return state("drakko") == D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_IDLE &&
                           state("mippo") == D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_IDLE;
                },
                5))
                << "the friends rest again";
            const int before = dragScreen().placed();
            forget();
            dragFoodTo(t.x);
            done = now();
            SCOPED_TRACE(taste + " at " + std::to_string(t.x));
            EXPECT_EQ(dragScreen().placed(), before + (t.right ? 1 : 0));
            EXPECT_EQ(state("okki"), D::SEQUENCE_OKKI_SALTYSOURSPICY_STATE_IDLE);
            for (std::string_view id : {"drakko", "mippo"}) {
                const std::int32_t rest = id == "drakko" ? D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_IDLE
                                                         : D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_IDLE;
                EXPECT_EQ(state(id), id == t.friendId ? t.state : rest) << id;
            }
            if (taste == "spicy" && !t.right) {
                run("wait 0.3");
                EXPECT_GT(fire("fire_drakko_fx").frameIndex(), 0) << "Drakko's fire burns";
                shot("senses-salty-sour-spicy-fire");
            }
            if (!t.right) {
                EXPECT_TRUE(said("vo_ex17_").empty());
                run("wait 0.4");
                EXPECT_FLOAT_EQ(food->getNodeAt(0).x(), 512) << "back on Bommi's plate";
                continue;
            }
            EXPECT_EQ(said("vo_ex17_").size(), 1U);
            ++count[taste];
            const auto& [area, total] = areas.at(taste);
            EXPECT_EQ(node(area).visible(), count[taste] == total) << area;
            if (taste == "spicy") {
                run("wait 1.4");
                EXPECT_EQ(state("mippo"), D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_IDLE);
                run("wait 0.2");
                EXPECT_EQ(state("mippo"), D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_SPICY) << "1.5 s on";
                ASSERT_TRUE(waitFor([&] { return find("sfx_mippogiggleshort") != nullptr; }, 3));
                EXPECT_NEAR(find("sfx_firebreath")->time - done, 1.5, 0.1);
                EXPECT_NEAR(find("sfx_mippogiggleshort")->time - done, 3, 0.1);
            }
        }
        if (n < 7) {
            ASSERT_TRUE(nextFood(food));
        }
    }

    // After the last food: the party line, the payoff, the cheering and the three taste words,
    // and no presenter; the layout takes touches again 15 s after the last drop at the latest.
    EXPECT_FALSE(dragScreen().idleArmed());
    ASSERT_TRUE(waitFor([&] { return find("cvo_ex17_spicy") != nullptr; }, 20));
    EXPECT_NEAR(find("vo_ex16_solved_party")->time - done, 3, 0.15);
    EXPECT_NEAR(find("act_payoff_salty_sour_spicy")->time - done, 4, 0.15);
    EXPECT_NEAR(find("sfx_groupcheering")->time - done, 6, 0.15);
    EXPECT_NEAR(find("cvo_ex17_sour")->time - done, 10, 0.15);
    EXPECT_NEAR(find("cvo_ex17_salty")->time - done, 12, 0.15);
    EXPECT_NEAR(find("cvo_ex17_spicy")->time - done, 15, 0.15);
    EXPECT_EQ(find("cvo_ex16_sweet"), nullptr);
    EXPECT_TRUE(layout.touchable());
    EXPECT_FALSE(node("ballon_pulpo_fx").visible());
    run("wait 1");
    shot("senses-salty-sour-spicy-after");

    // Free play: Mippo's line first, then the pepper's words in turn.
    forget();
    auto& pepper = dynamic_cast<velbric::core::NodeGroup&>(node("right_area")).getNodeAt(0);
    for (int n = 0; n < 3; ++n) {
        tapNode(pepper);
        run("wait 3.5");
    }
    EXPECT_EQ(said("vo_ex17_"), (std::vector<std::string>{"vo_ex17_solved_mippo_spicy", "vo_ex17_spicypepper",
                                                          "vo_ex17_spicypepper_spn"}));

    // Left alone for 20 s, the index comes back.
    ASSERT_TRUE(waitForStep(Activity::Step::Index, 26));
}

TEST_F(DragPlay, SourSaltyAndSpicyHintPointsAtTheDockAndTheSpanishPepperWaitsThreeSeconds)
{
    open("es");
    openSaltySourSpicy();
    ASSERT_FALSE(HasFatalFailure());
    auto& layout = *dragScreen().layout();

    // Left alone: the hint's own line, the hand on the help button, then the dock out and in.
    forget();
    run("wait 8.5");
    EXPECT_NE(find("vo_ex16_soursaltyspicy_idle"), nullptr);
    EXPECT_EQ(find("vo_ex17_soursaltyspicy_instructions"), nullptr);
    ASSERT_TRUE(waitFor([&] { return find("vo_ex16_tapheretoexploreothertastes") != nullptr; }, 40));
    EXPECT_GT(find("vo_ex16_tapheretoexploreothertastes")->time - find("vo_ex11_taponthisbuttonforhelp")->time, 7);
    ASSERT_TRUE(waitFor([&] { return activity().dockShowed(); }, 3)) << "the dock slides in";
    ASSERT_TRUE(waitFor([&] { return !activity().dockShowed(); }, 3)) << "and out again";
    ASSERT_TRUE(waitFor([&] { return find("vo_ex11_ortapheretogoback") != nullptr; }, 3));
    // The dock slides over Bommi's plate: the food is the child's again once it is gone.
    ASSERT_TRUE(waitFor([&] { return activity().menu()->dock()->dock_taste()->x() >= 1024; }, 2));

    // Every food to its friend; free play once the payoff's first part is over.
    const std::map<std::string, float> middle{{"sour", 256}, {"salty", 581}, {"spicy", 837}};
    for (int n = 0; n < 8; ++n) {
        auto* food = dragScreen().current();
        dragFoodTo(middle.at(std::string(food->tag())));
        if (n < 7) {
            ASSERT_TRUE(nextFood(food));
        }
    }
    EXPECT_EQ(dragScreen().placed(), 8);
    ASSERT_TRUE(waitFor([&] { return layout.touchable(); }, 16));
    run("wait 4");

    // In Spanish the sour and salty words come at once, the pepper's three seconds after the tap.
    const auto first = [&](std::string_view area) -> velbric::core::Node& {
        return dynamic_cast<velbric::core::NodeGroup&>(*layout.getNodeById(area)).getNodeAt(0);
    };
    for (std::string_view area : {"left_area", "center_area", "right_area"}) {
        tapNode(first(area));  // the friend's line
        run("wait 5");
        forget();
        tapNode(first(area));
        const double tapped = now();
        run("wait 4");
        ASSERT_EQ(said("vo_ex17_").size(), 1U) << area;
        const auto* word = find(said("vo_ex17_").front());
        EXPECT_TRUE(word->id.ends_with("_spn")) << word->id;
        EXPECT_NEAR(word->time - tapped, area == "right_area" ? 3 : 0, 0.1) << area;
    }
}

TEST_F(DragPlay, SourSaltyAndSpicyLeftHalfwayByBackOrTheBackKeyAndThenHome)
{
    open();
    // Back with a food just dropped by Mippo, whose answers may still be on their way.
    openSaltySourSpicy();
    ASSERT_FALSE(HasFatalFailure());
    dragFoodTo(837);
    tapCommon(activity().commonLayout()->back());
    ASSERT_TRUE(waitForStep(Activity::Step::Index, 1));
    EXPECT_EQ(activity().screen(), nullptr);
    run("wait 4");

    // The device's back key does the same; the index's home button then leaves for the menu.
    openSaltySourSpicy();
    ASSERT_FALSE(HasFatalFailure());
    dragFoodTo(581);
    run("key back");
    ASSERT_TRUE(waitForStep(Activity::Step::Index, 1));
    run("wait 1");
    tapCommon(activity().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return !onActivity() && current()->className() == kMenuClass; }, 5));
    run("wait 4");
}

}  // namespace
}  // namespace senses_testing
