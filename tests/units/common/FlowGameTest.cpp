#include <gtest/gtest.h>

#include <filesystem>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit5/game/Game.h"

namespace {

using units::unit5::game::Game;

class FlowGameShell : public units_testing::DriveStage {};

/// A game on the shell enters on its level selection, its delays run with the frames, and what
/// it left waiting when the child goes home never runs.
TEST_F(FlowGameShell, StepsTheDelaysAndDropsThemWhenTheGameGoes)
{
    units::shared::RunMemory::resetAll();
    std::filesystem::create_directory_symlink(std::filesystem::path(KIDORA_CONTENT_DIR) / "unit5", storage / "unit5");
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

}  // namespace
