#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "QuizPlay.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Label.h"

namespace quiz_test {
namespace {

using units::shared::game::RunRecord;

class Unit0Play : public QuizPlay {
protected:
    void SetUp() override
    {
        QuizPlay::SetUp();
        RunRecord::resetAll();
    }
};

TEST_F(Unit0Play, LevelOneRunsTheTutorialThenTwentyFiveFindsBuildAWallAndTheLevelsComeBack)
{
    open(0);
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
    ASSERT_TRUE(waitFor(
        [&] { return quiz().scene().getNodeByTag("tally") && quiz().scene().getNodeByTag("tally")->visible(); }, 10));
    wait(4);
    auto label = base::cast<velbric::ui::Label>(quiz().scene().getNodeByTag("tallyscore"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text().value_or(""), "25");
    auto wall = base::cast<velbric::core::NodeGroup>(quiz().scene().getNodeByTag("tally_wall"));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->nodeCount(), 25);
    shot("u0_level1_tally");
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 12));
}

}  // namespace
}  // namespace quiz_test
