#include <gtest/gtest.h>

#include <string>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/activity/mipposays/MippoSays.h"
#include "units/unit10/game/Game.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "units/unit5/game/Game.h"

namespace {

using units::unit1::activity::Activity;
using units::unit1::activity::mipposays::MippoSays;
using units::unit3::whacamole::Whacamole;
using units::unit5::game::Game;

class FlowGameShell : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
    }
};

/// A game on the shell enters on its level selection, its delays run with the frames, and what
/// it left waiting when the child goes home never runs.
TEST_F(FlowGameShell, StepsTheDelaysAndDropsThemWhenTheGameGoes)
{
    ASSERT_TRUE(link(5));
    startProgram({.seed = 2, .drawFrames = false});
    run("open 5 game");
    auto* game = dynamic_cast<Game*>(current());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitFor([&] { return game->flow().ready(); }, 5)) << "the level selection comes first";
    int ran = 0;
    game->delays().after(1, [&] { ++ran; });
    game->delays().after(30, [&] { ran += 10; });
    run("wait 1.1");
    EXPECT_EQ(ran, 1);
    tapNode(*game->commonLayout().home());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) == nullptr; }, 5));
    run("wait 30");
    EXPECT_EQ(ran, 1) << "the game's delays went with it";
}

/// The colour trilogy's selection: it comes in at once under the scene's white cover, the first
/// pick brings the loading screen over it at once, later picks hold it and fade it out evenly
/// with no load, and home leaves at once, in sight.
TEST_F(FlowGameShell, LoadsFromThePickFadesEvenlyAndLeavesHomeInSight)
{
    ASSERT_TRUE(link(3));
    startProgram({.seed = 3, .drawFrames = false});
    run("open 3 game");
    auto* game = dynamic_cast<Whacamole*>(current());
    ASSERT_NE(game, nullptr);
    const auto selection = [game]() -> velbric::core::Node* {
        velbric::core::Node* node = game->getNodeByTag("button1").get();
        while (node != nullptr && node->parent() != game) {
            node = node->parent();
        }
        return node;
    };
    ASSERT_TRUE(waitFor([&] { return selection() != nullptr; }, 5));
    run("wait 0.05");
    ASSERT_TRUE(game->fading());
    EXPECT_EQ(selection()->alpha(), 1) << "no fade of its own at the entry";
    EXPECT_NE(&game->getNodeAt(game->nodeCount() - 1), selection()) << "under the white cover";
    ASSERT_TRUE(waitFor([&] { return game->choosing() && game->touchable() && !game->fading(); }, 5));

    tapNode(*game->getNodeByTag("button1"));
    EXPECT_TRUE(kidora::Kidora::instance()->loading()) << "the loading screen comes with the pick";
    EXPECT_NE(selection(), nullptr) << "the selection waits behind it";
    ASSERT_TRUE(waitFor([&] { return game->gameWhacamole() != nullptr; }, 15));
    EXPECT_EQ(selection(), nullptr);

    run("wait 3");  // the round is under way
    tapNode(*game->getNodeByTag("common_back"));
    ASSERT_TRUE(game->choosing());
    run("wait 0.5");
    EXPECT_NEAR(selection()->alpha(), 0.5, 0.05) << "half way through an even fade in";
    run("wait 0.6");
    tapNode(*game->getNodeByTag("button2"));
    run("wait 1");
    EXPECT_FALSE(kidora::Kidora::instance()->loading()) << "the level loaded once";
    EXPECT_NEAR(selection()->alpha(), 0.5, 0.05) << "held 0.5 s, then half way through an even fade out";
    ASSERT_TRUE(waitFor([&] { return game->gameWhacamole() != nullptr; }, 1));

    run("wait 3");
    tapNode(*game->getNodeByTag("common_back"));
    run("wait 1.1");
    tapNode(*game->getNodeByTag("common_home"));
    EXPECT_TRUE(game->leaving()) << "home leaves at once";
    EXPECT_EQ(game->alpha(), 1);
    EXPECT_NE(selection(), nullptr) << "the selection stays in sight under the launcher's fade";
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Whacamole*>(current()) == nullptr; }, 5));
}

/// The movement activity's levels are scenes of their own: a pick leaves for the level's scene
/// at once, the selection standing under the leave's fade and the line under way going on.
TEST_F(FlowGameShell, ALevelThatIsASceneOpensAtThePickWithTheSelectionInSight)
{
    ASSERT_TRUE(link(1));
    startProgram({.seed = 4, .drawFrames = false});
    run("open 1 activity");
    auto* selector = dynamic_cast<Activity*>(current());
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(waitFor([&] { return selector->touchable(); }, 5));
    auto& invitation = *selector->data().audio_vo_ex9_chooseyourlevelformipposays();
    ASSERT_TRUE(invitation.playing());
    tapNode(*selector->levelSelector()->button2());
    EXPECT_TRUE(selector->leaving()) << "no wait and no fade of the selection's own";
    EXPECT_NE(selector->levelSelector()->parent(), nullptr) << "the selection stays";
    EXPECT_FLOAT_EQ(selector->levelSelector()->alpha(), 1);
    EXPECT_TRUE(invitation.playing()) << "the pick stops no line";
    ASSERT_TRUE(waitFor([] { return dynamic_cast<MippoSays*>(current()) != nullptr; }, 3));
    EXPECT_EQ(dynamic_cast<MippoSays*>(current())->level(), 2U);
}

/// The crane's selection comes back after a level on its own pictures alone: what the level
/// loaded has gone, and the selection's pictures, which the level let go, are there again. The
/// game reads its level as its own type while it plays and finds none between levels, where the
/// throwing accessor names the game.
TEST_F(FlowGameShell, BackFromALevelUnloadsItAndLoadsTheSelectionsOwnAgain)
{
    using Crane = units::unit10::game::Game;
    install(10);
    startProgram({.seed = 2, .drawFrames = false});
    run("open 10 game");
    auto* game = dynamic_cast<Crane*>(current());
    ASSERT_NE(game, nullptr);
    auto& d = game->data();
    const auto noLevel = [game] {
        EXPECT_EQ(game->staged<Crane::Stage>(), nullptr);
        try {
            (void)game->stage<Crane::Stage>();
            ADD_FAILURE() << "stage() between levels throws";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(Crane::kClassName), std::string::npos) << e.what();
        }
    };
    ASSERT_TRUE(waitFor([&] { return game->flow().ready(); }, 10));
    noLevel();
    EXPECT_FALSE(d.atlas_game()->loaded()) << "the selection loads only its own";
    tapNode(*game->flow().selector()->getNodeByTag("button1"));
    ASSERT_TRUE(waitFor([&] { return game->flow().playing(); }, 20));
    ASSERT_NE(game->staged<Crane::Stage>(), nullptr);
    EXPECT_EQ(&game->stage<Crane::Stage>(), game->staged<Crane::Stage>());
    ASSERT_TRUE(d.atlas_game()->loaded());
    ASSERT_FALSE(d.atlas_level()->loaded()) << "the level lets the selection's pictures go";
    game->flow().back();
    ASSERT_TRUE(waitFor([&] { return game->flow().ready(); }, 20));
    noLevel();
    EXPECT_FALSE(d.atlas_game()->loaded()) << "the level's pictures went";
    EXPECT_TRUE(d.atlas_level()->loaded()) << "the selection's came back";
    EXPECT_TRUE(d.audio_music_shipping_patterns()->playing());
}

}  // namespace
