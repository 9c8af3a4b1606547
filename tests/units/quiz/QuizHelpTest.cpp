#include <algorithm>
#include <string>
#include <tuple>

#include "QuizPlay.h"
#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"

namespace quiz_test {
namespace {

using units::shared::game::RunRecord;

bool said(const std::vector<std::string>& lines, const std::string& id)
{
    return std::find(lines.begin(), lines.end(), id) != lines.end();
}

class QuizHelp : public QuizPlay {
protected:
    void SetUp() override
    {
        QuizPlay::SetUp();
        RunRecord::resetAll();
    }
    /// Opens `unit` on level 1 with its tutorials seen, and waits for the first grid.
    void playLevel1(int unit)
    {
        for (int level = 1; level <= 4; ++level) {
            RunRecord::of(unit, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
        }
        open(unit);
        pickLevel(1);
        ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
    }
};

// A child who only misses hears the ladder of help and gets another question, again and again:
// never a grid that takes no taps for long.
TEST_F(QuizHelp, OnlyMissesClimbTheLadderGiveTheQuestionUpAndTheGameGoesOn)
{
    for (int unit : {0, 6}) {
        SCOPED_TRACE(unit);
        playLevel1(unit);
        (void)lines();  // forget what came before
        const auto first = quiz().lastAudio;
        for (int miss = 0; miss < 6; ++miss) {
            ASSERT_TRUE(tapTile(false, 20)) << "no wrong tile to tap at miss " << miss;
            wait(0.9);  // the blink opens the grid again
        }
        const auto heard = lines();
        const std::string prefix = unit == 0 ? "vo_ft_" : "vo_sg";
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& l) {
            return l.find("taponthe") != std::string::npos || l.find("howabout") != std::string::npos ||
                   l.find("trythe") != std::string::npos || l.find("trythis") != std::string::npos;
        })) << "a hint line by the fifth miss";
        EXPECT_TRUE(said(heard, unit == 0 ? "vo_ft_a_hmmletstrydifferent" : "vo_sg17_hmmletstrydifferent") ||
                    said(heard, unit == 0 ? "vo_ft_howaboutanotherquestion" : "vo_sg17_howaboutanotherquestion"))
            << "the sixth miss offers another question";
        ASSERT_TRUE(waitFor([&] { return quiz().grid()->filled() && !quiz().gridBlocked; }, 10))
            << "a new question comes";
        EXPECT_NE(quiz().lastAudio, first);
        // Misses without end never leave the child stuck.
        for (int miss = 0; miss < 20; ++miss) {
            ASSERT_TRUE(tapTile(false, 20)) << "stuck after " << miss << " more misses";
        }
        // Each ladder's try-again line is the next of the unit's three in its own fixed order.
        const std::vector<std::string> cycle =
            unit == 0
                ? std::vector<std::string>{"vo_ft_sorrythatsnotit", "vo_ft_tryagain", "vo_ft_somethingelse"}
                : std::vector<std::string>{"vo_sg16_tryagain", "vo_sg16_sorrythatsnotit", "vo_sg16_somethingelse"};
        std::vector<std::size_t> tryAgains;
        for (const std::string& line : lines()) {
            if (const auto at = std::find(cycle.begin(), cycle.end(), line); at != cycle.end()) {
                tryAgains.push_back(static_cast<std::size_t>(at - cycle.begin()));
            }
        }
        ASSERT_GE(tryAgains.size(), 2U);
        for (std::size_t i = 1; i < tryAgains.size(); ++i) {
            EXPECT_EQ(tryAgains[i], (tryAgains[i - 1] + 1) % 3) << "try-again line " << i;
        }
        ASSERT_TRUE(tapTile(true, 20)) << "an answer can still be found";
    }
}

// A child who never touches hears the question again, then a hint with the answers wiggling, then
// another question on a new grid.
TEST_F(QuizHelp, NoTouchesBringTheQuestionAgainAHintAndThenAnotherQuestion)
{
    for (int unit : {0, 6}) {
        SCOPED_TRACE(unit);
        playLevel1(unit);
        (void)lines();  // forget what came before
        const auto first = quiz().lastAudio;
        const std::string firstLine = quiz().audio(first)->id();
        const double idle = unit == 0 ? 10 : 15;
        wait(2 * idle + 14);
        const auto heard = lines();
        EXPECT_GE(std::count(heard.begin(), heard.end(), firstLine), 2) << "the question again";
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& l) {
            return l.find("these") != std::string::npos || l.find("this") != std::string::npos;
        })) << "a hint";
        ASSERT_TRUE(waitFor([&] { return quiz().lastAudio != first; }, 40)) << "another question comes by itself";
        ASSERT_TRUE(waitFor([&] { return quiz().grid()->filled() && !quiz().gridBlocked; }, 10));
        ASSERT_TRUE(tapTile(true, 20));
    }
}

TEST_F(QuizHelp, TwoFingersFindTwoPicturesAtOnceInUnitZerosTwoPlayerGame)
{
    for (int level = 1; level <= 4; ++level) {
        RunRecord::of(0, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
    }
    open(0);
    pickLevel(4);
    ASSERT_TRUE(
        waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled() && !quiz().gridBlocked; }, 20));
    ASSERT_TRUE(velbric::core::Game::instance()->multitouch());
    ASSERT_TRUE(waitFor([&] { return !quiz().gridBlocked && quiz().miniTutorialStep == 0; }, 20));
    wait(1);
    std::vector<velbric::core::Node*> answers;
    auto* tiles = quiz().grid()->tiles();
    for (int i = 0; i < tiles->nodeCount() && answers.size() < 2; ++i) {
        auto& t = tiles->getNodeAt(i);
        if (quiz().question().corrects.contains(t.tag()) && !tween::isTweening(&t)) {
            answers.push_back(&t);
        }
    }
    ASSERT_EQ(answers.size(), 2U);
    const auto before = quiz().found.size();
    auto centre = [&](velbric::core::Node* n) {
        const auto b = n->getBounds(&quiz().scene());
        return std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2);
    };
    EXPECT_EQ(driver->command("down 1 " + centre(answers[0]))["ok"], true);
    EXPECT_EQ(driver->command("down 2 " + centre(answers[1]))["ok"], true);
    EXPECT_EQ(driver->command("up 1")["ok"], true);
    EXPECT_EQ(driver->command("up 2")["ok"], true);
    wait(0.5);
    EXPECT_EQ(quiz().found.size(), before + 2) << "both fingers found their picture";
    // Back on the level selection only one touch at a time counts again.
    tapNode(*quiz().scene().getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 5));
    EXPECT_FALSE(velbric::core::Game::instance()->multitouch());
}

// The skip button of the short tutorial, pressed before the grid has come: the grid still comes and
// the clock still starts.
TEST_F(QuizHelp, AnEarlySkipStillBringsTheGridAndStartsTheClock)
{
    RunRecord::of(0, "quiz").tutorialShown[1] = true;  // level 2 then runs the short tutorial
    open(0);
    pickLevel(2);
    ASSERT_TRUE(waitFor([&] { return quiz().miniTutorialStep == 1; }, 10));
    auto skip = quiz().scene().getNodeByTag("common_skip");
    ASSERT_TRUE(skip);
    ASSERT_TRUE(waitFor([&] { return skip->touchable(); }, 3));
    EXPECT_FALSE(quiz().grid()->filled()) << "pressed before the grid is laid";
    tapNode(*skip);
    EXPECT_EQ(quiz().miniTutorialStep, 0);
    ASSERT_TRUE(waitFor([&] { return quiz().grid()->filled(); }, 5)) << "the grid still comes";
    ASSERT_TRUE(waitFor([&] { return quiz().clock()->running(); }, 5)) << "and the clock starts";
    ASSERT_TRUE(tapTile(true, 10));
}

// In the tutorial, misses hand over to the pointing hand, which finishes the grid; taps are ignored
// meanwhile, and the tutorial closes and the level starts again, once.
TEST_F(QuizHelp, TutorialMissesHandOverToTheHandWhichClosesTheTutorialOnce)
{
    open(0);
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
    for (int miss = 0; miss < 3; ++miss) {
        ASSERT_TRUE(waitFor([&] { return !quiz().gridBlocked; }, 5));
        ASSERT_TRUE(tapTile(false, 10));
    }
    EXPECT_EQ(quiz().tutorialStep, 5) << "the third miss hands over";
    const auto found = quiz().found.size();
    auto* wrong = tile(false);
    if (wrong != nullptr) {
        tapNode(*wrong);  // ignored while the hand works
    }
    EXPECT_EQ(quiz().tutorialStep, 5);
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 40))
        << "the hand finished and the tutorial closed";
    EXPECT_EQ(quiz().found.size(), found);
    EXPECT_TRUE(RunRecord::of(0, "quiz").shown(1));
    wait(20);
    EXPECT_EQ(quiz().tutorialStep, 0) << "no time-out of the tutorial comes back";
}

// The demonstration of level 2 is one timeline: the hand shows on an answer's middle, says there
// are some here at 0.5 s and presses at 1.2 s; shown again at 2 s it presses the second example at 3.2 s. When that
// star lands, the grid is the child's.
TEST_F(QuizHelp, TheLevelTwoDemonstrationPressesTwoExamplesTwoSecondsApart)
{
    open(0);
    pickLevel(2);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->handShows() == 1; }, 60));
    (void)lines();
    EXPECT_EQ(quiz().grid()->starsLaunched(), 0);
    // The hand stands on the middle of the first answer, which is a tile's origin.
    const auto* hand = quiz().grid()->hand();
    const auto* aimed = tile(true);
    ASSERT_TRUE(hand != nullptr && aimed != nullptr);
    const auto* tiles = quiz().grid()->tiles();
    EXPECT_FLOAT_EQ(hand->x(), tiles->parent()->x() + tiles->x() + aimed->x());
    EXPECT_FLOAT_EQ(hand->y(), tiles->parent()->y() + tiles->y() + aimed->y());
    wait(0.6);
    EXPECT_TRUE(said(lines(), "vo_ft_level2_level3_tut_iseesomehere"));
    wait(0.45);
    EXPECT_EQ(quiz().grid()->starsLaunched(), 0) << "not pressed before 1.2 s";
    wait(0.3);
    EXPECT_EQ(quiz().grid()->starsLaunched(), 1);
    EXPECT_EQ(quiz().grid()->handShows(), 1);
    EXPECT_EQ(quiz().tutorialStep, 1);
    wait(0.7);
    EXPECT_EQ(quiz().grid()->handShows(), 2) << "the second example at 2 s";
    EXPECT_EQ(quiz().tutorialStep, 2);
    wait(1.0);
    EXPECT_EQ(quiz().grid()->starsLaunched(), 1);
    wait(0.3);
    EXPECT_EQ(quiz().grid()->starsLaunched(), 2);
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3; }, 2)) << "the second star landed";
    ASSERT_TRUE(waitFor([&] { return !quiz().gridBlocked; }, 10)) << "and the child's turn came";
    shot("u0_level2_demonstration_done");
    EXPECT_EQ(driver->exitStatus(), 0);
}

// Unit 6's tutorial clock is a short one: it warns on its fourth second, stands on its fifth with the
// runner four fifths of the way, and ends nothing.
TEST_F(QuizHelp, UnitSixsTutorialClockWalksFourSecondsWarnsOnTheFourthAndStands)
{
    open(6);  // nothing seen yet: level 2 runs its full tutorial
    pickLevel(2);
    ASSERT_TRUE(
        waitFor([&] { return quiz().tutorialStep > 0 && quiz().clock() != nullptr && quiz().clock()->running(); }, 60));
    auto runner = quiz().nodeGame().getNodeByTag("timer_mippo");
    ASSERT_TRUE(runner);
    (void)lines();
    wait(3.9 - quiz().clock()->clock().elapsed());  // From the clock's start, however late it was seen.
    EXPECT_TRUE(quiz().clock()->running());
    EXPECT_FALSE(said(lines(), "vo_sg29_watchout")) << "no warning before the fourth second";
    wait(0.6);
    EXPECT_TRUE(said(lines(), "vo_sg29_watchout"));
    EXPECT_TRUE(quiz().clock()->running());
    EXPECT_LT(runner->x(), 20 + 380);
    wait(1);
    EXPECT_FALSE(quiz().clock()->running()) << "the clock stands on its fifth second";
    EXPECT_FLOAT_EQ(runner->x(), 20 + 380);
    wait(8);
    EXPECT_FLOAT_EQ(runner->x(), 20 + 380);
    EXPECT_FALSE(quiz().levelEnded) << "the tutorial's clock ends nothing";
    EXPECT_GT(quiz().tutorialStep, 0);
}

// After a completed two-player tutorial, unit 0 chooses again and gives the short tutorial; unit 6
// starts the game with none. After a completed level 2 tutorial, unit 0's two players get the short
// one and unit 6's none.
TEST_F(QuizHelp, TheTwoPlayerTutorialFollowsEachUnitsRule)
{
    for (const auto& [unit, mini] : {std::pair{0, 1}, std::pair{6, 0}}) {
        RunRecord::resetAll();
        RunRecord::of(unit, "quiz").tutorialShown[2] = true;
        open(unit);
        pickLevel(4);
        ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr; }, 15)) << unit;
        EXPECT_EQ(quiz().tutorialStep, 0) << unit;
        EXPECT_EQ(quiz().miniTutorialStep, mini) << unit;
    }
    for (const auto& [unit, mini] : {std::pair{0, 1}, std::pair{6, 0}}) {
        RunRecord::resetAll();
        open(unit);
        pickLevel(4);
        ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep >= 3 && !quiz().gridBlocked; }, 60)) << unit;
        for (int taps = 0; quiz().tutorialStep > 0 && quiz().tutorialStep < 5 && taps < 12; ++taps) {
            if (!tapTile(true, 20)) {
                break;
            }
        }
        ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 60))
            << unit;
        EXPECT_TRUE(RunRecord::of(unit, "quiz").shown(4)) << unit;
        EXPECT_EQ(quiz().miniTutorialStep, mini) << unit;
        EXPECT_EQ(quiz().scene().getNodeByTag("common_skip") != nullptr, mini == 1) << unit;
    }
}

// In level 1's tutorial the runner steps for the hand's find and for the child's: 19 units each in
// unit 0, as in play, and 130 in unit 6, whose last find leaves it near the house, at 380.
TEST_F(QuizHelp, LevelOnesTutorialStepsTheRunnerForTheHandsFindAndTheChilds)
{
    for (const auto& [unit, step, last] : {std::tuple{0, 19.0F, 57.0F}, std::tuple{6, 130.0F, 380.0F}}) {
        SCOPED_TRACE(unit);
        RunRecord::resetAll();
        open(unit);
        pickLevel(1);
        ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
        auto runner = quiz().nodeGame().getNodeByTag("timer_mippo");
        ASSERT_TRUE(runner);
        EXPECT_FLOAT_EQ(runner->x(), 20 + step) << "the hand's find";
        ASSERT_TRUE(tapTile(true));
        EXPECT_FLOAT_EQ(runner->x(), 20 + 2 * step) << "the child's find";
        ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 4 && !quiz().gridBlocked; }, 5));
        ASSERT_TRUE(tapTile(true));
        wait(1);
        EXPECT_FLOAT_EQ(runner->x(), 20 + last) << "the tutorial's last find";
    }
}

TEST_F(QuizHelp, BackLeavesALevelAndHomeLeavesTheQuiz)
{
    open(0);
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr; }, 10));
    tapNode(*quiz().scene().getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 5));
    EXPECT_FALSE(RunRecord::of(0, "quiz").shown(1)) << "a tutorial left by back sets no flag";
    int homes = 0;
    quiz().onHome = [&] { ++homes; };
    auto home = quiz().scene().getNodeByTag("common_home");
    ASSERT_TRUE(waitFor([&] { return home->touchable(); }, 20));
    tapNode(*home);
    wait(1);
    EXPECT_EQ(homes, 1);
}

}  // namespace
}  // namespace quiz_test
