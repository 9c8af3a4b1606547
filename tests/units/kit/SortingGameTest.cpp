#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SortingGame.h"
#include "units/support/DriveStage.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"

namespace {

/// The engine's game with the example as its first scene.
class ExampleProgram : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override { setScene(base::make<kit_example::SortingGame>()); }
};

/// The kit's example game played by touches on the simulated device, on unit 0's built content.
class SortingGameTest : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        const std::filesystem::path built = std::filesystem::path(KIDORA_CONTENT_DIR) / "unit0";
        std::filesystem::create_directory_symlink(built, storage / "unit0");
        startProgram({}, velbric::core::gameClass<ExampleProgram>());
        run("wait 0.1");
    }
    [[nodiscard]] static kit_example::SortingGame& game()
    {
        return dynamic_cast<kit_example::SortingGame&>(*current());
    }
    /// Drags `node` from its middle to the point (x, y) over half a second.
    void dragTo(const velbric::core::Node& node, float x, float y)
    {
        const auto [fromX, fromY] = centre(node);
        run("drag " + std::to_string(fromX) + " " + std::to_string(fromY) + " " + std::to_string(x) + " " +
            std::to_string(y) + " 0.5");
    }
    void pick(int level)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "the invitation ends";
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().pictures().size() > 0; }, 5)) << "the level starts";
    }
};

TEST_F(SortingGameTest, ALevelPlaysByDragsToItsEndScreenAndTheSelectionComesBack)
{
    pick(2);
    ASSERT_EQ(game().pictures().size(), 2U);
    shot("kit-example-play");
    auto first = game().pictures()[0];
    const float homeX = first->x();
    const float homeY = first->y();
    dragTo(*first, 900, 200);  // Beside the easel: it glides back.
    run("wait 0.5");
    EXPECT_EQ(game().placed(), 0);
    EXPECT_FLOAT_EQ(first->x(), homeX);
    EXPECT_FLOAT_EQ(first->y(), homeY);
    const auto [easelX, easelY] = centre(*game().easel());
    for (const auto& picture : std::vector(game().pictures())) {
        dragTo(*picture, easelX, easelY);
        run("wait 0.5");
    }
    EXPECT_EQ(game().placed(), 2);
    ASSERT_TRUE(waitFor([] { return game().tallyShown(); }, 5)) << "the happy clip's end brings the end screen";
    run("wait 1");
    shot("kit-example-end");
    ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 6))
        << "the level selection comes back";
    EXPECT_TRUE(game().pictures().empty());
}

TEST_F(SortingGameTest, BackLeavesALevelForTheSelection)
{
    pick(1);
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 3));
    EXPECT_TRUE(game().pictures().empty());
    ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "and speaks its invitation again";
}

}  // namespace
