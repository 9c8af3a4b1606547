#include <algorithm>
#include <string>

#include "QuizPlay.h"
#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Label.h"

namespace quiz_test {
namespace {

using units::shared::game::RunRecord;

bool tallyShown(units::shared::quiz::Quiz& quiz)
{
    auto tally = quiz.scene().getNodeByTag("tally");
    return tally && tally->visible();
}

int tallyCount(units::shared::quiz::Quiz& quiz)
{
    auto label = base::cast<velbric::ui::Label>(quiz.scene().getNodeByTag("tallyscore"));
    return label ? std::stoi(label->text().value_or("-1")) : -1;
}

class QuizLevels : public QuizPlay, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        QuizPlay::SetUp();
        RunRecord::resetAll();
    }
};

TEST_F(QuizLevels, UnitZeroLevelOneRunsTheTutorialThenTwentyFiveFindsBuildAWallAndTheLevelsComeBack)
{
    open(0);
    wait(0.6);
    shot("u0_level_selection");
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 10));
    EXPECT_EQ(quiz().tutorialStep, 1) << "the first level 1 of a run teaches";
    // The hand shows one firefighter; then the child finds the others.
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
    shot("u0_tutorial_your_turn");
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 4; }, 5));
    ASSERT_TRUE(tapTile(true));
    // The closing lines end the tutorial and the level starts again without one.
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 30));
    EXPECT_TRUE(RunRecord::of(0, "quiz").shown(1));
    shot("u0_level1_play");
    // A tap may meet a tile that a column drop is moving, which counts nothing: count the finds.
    for (int taps = 0; !quiz().levelEnded && taps < 60; ++taps) {
        ASSERT_TRUE(tapTile(true, 40)) << "no answer to tap after " << quiz().found.size() << " finds";
    }
    ASSERT_TRUE(quiz().levelEnded);
    EXPECT_EQ(quiz().found.size(), 25U) << "level 1 ends at the 25th find";
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 10));
    wait(7);
    EXPECT_EQ(tallyCount(quiz()), 25);
    auto wall = base::cast<velbric::core::NodeGroup>(quiz().scene().getNodeById("tally_wall", true));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->nodeCount(), 25);
    shot("u0_level1_tally");
    const auto said = lines();
    EXPECT_NE(std::find(said.begin(), said.end(), "vo_ft_score_25"), said.end()) << "the tally says 25";
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 12));
}

// Timed levels and two players, with their tutorials already seen: played by finds until the clock
// runs out, then the tally counts them and the level selection comes back.
TEST_P(QuizLevels, ATimedLevelPlaysToItsTallyAndBack)
{
    const auto [unit, choice] = GetParam();
    for (int level = 1; level <= 4; ++level) {
        RunRecord::of(unit, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
    }
    open(unit);
    pickLevel(choice);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
    const std::string name = "u" + std::to_string(unit) + "_choice" + std::to_string(choice);
    bool shotTaken = false;
    int rounds = 0;
    int lastRound = quiz().round;
    // Play until the round has moved on, then let the rest of the clock's time pass.
    for (int taps = 0; !quiz().levelEnded && rounds == 0 && taps < 60; ++taps) {
        if (!tapTile(true, 60)) {
            ADD_FAILURE() << "no answer to tap: blocked " << quiz().gridBlocked << ", round " << quiz().round
                          << ", part " << quiz().rounds()->part << ", question " << quiz().question().audioHalf1.index
                          << ", free answer " << (tile(true) != nullptr) << ", step " << quiz().tutorialStep << "/"
                          << quiz().miniTutorialStep;
            break;
        }
        if (!shotTaken && quiz().found.size() >= 2) {
            wait(0.6);
            shot(name + "_play");
            shotTaken = true;
        }
        if (quiz().round != lastRound) {
            ++rounds;
            lastRound = quiz().round;
            shot(name + "_round" + std::to_string(lastRound));
        }
    }
    if (!quiz().levelEnded) {
        ASSERT_TRUE(quiz().clock()->timed());
        ASSERT_TRUE(waitFor([&] { return quiz().clock()->running(); }, 20)) << "the clock runs while a grid is played";
        quiz().clock()->advance(quiz().clock()->clock().seconds());
    }
    ASSERT_TRUE(waitFor([&] { return quiz().levelEnded; }, 10)) << "the clock never ran out";
    EXPECT_GT(rounds, 0) << "the rounds move on as questions are completed; found " << quiz().found.size();
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 10));
    wait(3);
    EXPECT_EQ(tallyCount(quiz()), static_cast<int>(quiz().found.size()));
    shot(name + "_tally");
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 12));
    EXPECT_EQ(quiz().scene().getNodeByTag("tally"), nullptr) << "back on the level selection";
}

INSTANTIATE_TEST_SUITE_P(BothUnits, QuizLevels,
                         ::testing::Values(std::pair{0, 2}, std::pair{0, 3}, std::pair{0, 4}, std::pair{6, 2},
                                           std::pair{6, 3}, std::pair{6, 4}));

TEST_F(QuizLevels, UnitSixLevelOneTeachesWithTheAppleAndEndsAtTwentyFive)
{
    open(6, "es");
    wait(0.6);
    shot("u6_level_selection");
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
    EXPECT_EQ(quiz().question().corrects[0], "11-0") << "the tutorial asks for the apple";
    shot("u6_tutorial_your_turn");
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 4; }, 5));
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 30));
    shot("u6_level1_play");
    for (int taps = 0; !quiz().levelEnded && taps < 60; ++taps) {
        ASSERT_TRUE(tapTile(true, 40));
    }
    EXPECT_EQ(quiz().found.size(), 25U);
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 10));
    wait(4);
    EXPECT_EQ(tallyCount(quiz()), 25);
    shot("u6_level1_tally");
}

}  // namespace
}  // namespace quiz_test
