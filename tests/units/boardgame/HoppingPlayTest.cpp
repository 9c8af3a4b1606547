#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/drive/Png.h"
#include "base/Ref.h"
#include "units/boardgame/TestBoard.h"
#include "units/support/KitStage.h"
#include "units/unit1/game/hopping/Hopping.h"
#include "units/unit1/game/hopping/HoppingData.h"
#include "velbric/assets/Audio.h"

namespace {

using base::make;
using base::Ref;
using board_testing::TestBoard;
using units::unit1::game::hopping::Hopping;

/// Mippo's hopping challenge played by touches on unit 1's built content, from a board that
/// holds only what a challenge sees of it.
class HoppingPlay : public kit_testing::KitStage {
protected:
    void TearDown() override
    {
        game->setScene(scene);
        step();
        hopping = nullptr;
        if (board) {
            board->dispose();
            board = nullptr;
        }
        KitStage::TearDown();
    }

    /// Opens the challenge for player 1 (green) on `level` and waits for the clock to run.
    void open(int level)
    {
        board = make<TestBoard>();
        board->settings.level = level;
        board->settings.turn = 1;
        board->settings.at(1).color = units::shared::boardgame::kColorGreen;
        hopping = make<Hopping>(Ref<kidora::KidoraScene>(board), nullptr);
        game->setScene(hopping);
        run(1);
        ASSERT_FALSE(hopping->outcome().clockRuns());  // Mippo invites first.
        shot("hopping_intro_level" + std::to_string(level));
        run(hopping->data().audio_vo_hop_intro()->duration() + 3.6);
        ASSERT_TRUE(hopping->outcome().clockRuns());
    }
    void tapStone(int i)
    {
        const auto& stone = *hopping->stones().at(static_cast<std::size_t>(i));
        tap(stone.x(), stone.y());
        run(Hopping::kHopSeconds + 0.2);
    }
    /// Keeps the screen in $KIDORA_SHOTS as `name`.png, when that is set.
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            app::drive::writePng(device->display().readPixels(),
                                 (std::filesystem::path(dir) / (name + ".png")).string());
        }
    }
    /// Taps the visible button of that tag, in its middle.
    void tapTagged(const char* tag)
    {
        for (const auto& node : hopping->getNodesByTag(tag)) {
            if (node->visible() && node->parent()->visible()) {
                const auto b = node->getBounds(hopping.get());
                tap(b.x + b.width / 2, b.y + b.height / 2);
                return;
            }
        }
        FAIL() << "no visible " << tag;
    }
    /// Waits for the trophy screen to hand the count over and the board to be current again.
    void backOnTheBoard()
    {
        for (int i = 0; i < 200 && game->scene() != board.get(); ++i) {
            run(0.1);
        }
        ASSERT_EQ(game->scene(), board.get());
    }

    Ref<TestBoard> board;
    Ref<Hopping> hopping;
};

TEST_F(HoppingPlay, ThreeLevelsOfStonesAndTheTimeGiveTheirTrophies)
{
    EXPECT_EQ(Hopping::level(1).stones, 5);
    EXPECT_EQ(Hopping::level(3).seconds, 30);
    struct Row {
        int hopped, stones;
        double share;
        int trophies;
    };
    for (const Row& r : {Row{5, 5, 0.5, 2}, Row{5, 5, 0.4, 2}, Row{5, 5, 0.39, 1}, Row{4, 7, 0, 1}, Row{3, 7, 0, 0},
                         Row{0, 9, 0, 0}, Row{5, 9, 0, 1}}) {
        EXPECT_EQ(Hopping::trophiesFor(r.hopped, r.stones, r.share), r.trophies) << r.hopped << "/" << r.stones;
    }
}

TEST_F(HoppingPlay, QuickHopsOverAllTheStonesWinTwoTrophiesAndTheTrophyScreenReturnsToTheBoard)
{
    open(1);
    tapStone(2);  // Not the shining one: it wobbles, Mippo stays.
    EXPECT_EQ(hopping->hopped(), 0);
    for (int i = 0; i < 5; ++i) {
        tapStone(i);
        if (i == 1) {
            shot("hopping_two_stones");
        }
    }
    run(Hopping::kHopSeconds + 0.3);
    shot("hopping_across");
    EXPECT_EQ(hopping->hopped(), 5);
    EXPECT_TRUE(hopping->outcome().decided());
    EXPECT_EQ(hopping->outcome().trophies(), 2);
    const double left = hopping->secondsLeft();
    run(1);
    EXPECT_EQ(hopping->secondsLeft(), left);  // Decided: the clock stands.
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
    EXPECT_TRUE(hopping->disposed());
}

TEST_F(HoppingPlay, TheClockStandsStillForHelpAndAtTimeUpHalfTheStonesStillWinOneTrophy)
{
    open(2);
    for (int i = 0; i < 4; ++i) {
        tapStone(i);
    }
    tapTagged("common_help");
    const double before = hopping->secondsLeft();
    EXPECT_EQ(board->helps, 1);
    EXPECT_TRUE(board->inHelp());
    run(1);
    EXPECT_DOUBLE_EQ(hopping->secondsLeft(), before);
    run(hopping->data().audio_vo_hop_help()->duration() + 1);
    EXPECT_FALSE(board->inHelp());
    run(Hopping::level(2).seconds);
    shot("hopping_time_up");
    EXPECT_TRUE(hopping->outcome().decided());
    EXPECT_EQ(hopping->outcome().trophies(), 1);
    EXPECT_TRUE(board->clock->rang());
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

TEST_F(HoppingPlay, SkippingAsksFirstThenGoesBackToTheBoardWithNothingScored)
{
    open(3);
    board->link.onChallengeFinished(2);  // What an earlier challenge left.
    EXPECT_EQ(board->link.takeTrophies(), 2);
    tapTagged("common_skip");
    EXPECT_TRUE(board->inHelp());
    EXPECT_EQ(game->scene(), hopping.get());
    run(0.5);
    tapTagged("common_skip");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_FALSE(board->link.reported());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

}  // namespace
