#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "units/shared/RunMemory.h"
#include "units/shared/menu/UnitBase.h"
#include "units/support/DriveStage.h"
#include "units/unit5/Unit.h"
#include "units/unit5/activity/Activity.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/SceneData.h"

namespace {

/// Whether `result` failed, giving a reason that holds `words`.
testing::AssertionResult failsSaying(const testing::AssertionResult& result, std::string_view words)
{
    if (result) {
        return testing::AssertionFailure() << "it succeeded";
    }
    if (std::string_view(result.message()).find(words) == std::string_view::npos) {
        return testing::AssertionFailure() << "it failed saying \"" << result.message() << "\"";
    }
    return testing::AssertionSuccess();
}

class DriveStageTest : public units_testing::DriveStage {};

/// A link reads the unit where it was built; a unit that is not built, or a second link over the
/// first, fails with the reason rather than throwing out of the fixture.
TEST_F(DriveStageTest, LinksABuiltUnitAndSaysWhyItCannot)
{
    ASSERT_TRUE(link(5));
    EXPECT_TRUE(std::filesystem::is_symlink(storage / "unit5"));
    EXPECT_EQ(std::filesystem::read_symlink(storage / "unit5"), built(5));
    EXPECT_TRUE(std::filesystem::exists(storage / "unit5" / "data"));

    EXPECT_TRUE(failsSaying(link(5), "unit 5 cannot be linked"));
    EXPECT_TRUE(failsSaying(link(99), "unit 99 is not built"));
    EXPECT_FALSE(std::filesystem::exists(storage / "unit99"));
}

/// Two readings agree on every figure or the failure names what moved, and the files open at each.
TEST(SameFigures, NamesEachFigureThatMovedAndTheOpenFiles)
{
    const nlohmann::ordered_json before = {
        {"objects", 10}, {"texture_bytes", 4096}, {"open_files", 3}, {"open_file_names", {"a", "b", "c"}}};
    EXPECT_TRUE(units_testing::sameFigures(before, before));

    auto after = before;
    after["objects"] = 11;
    after["open_files"] = 4;
    after["open_file_names"] = {"a", "b", "c", "d"};
    const auto moved = units_testing::sameFigures(before, after);
    EXPECT_TRUE(failsSaying(moved, "objects 11 where it was 10"));
    EXPECT_TRUE(failsSaying(moved, "open_files 4 where it was 3"));
    EXPECT_TRUE(failsSaying(moved, R"(open now: ["a","b","c","d"])"));
    EXPECT_EQ(std::string_view(moved.message()).find("texture_bytes"), std::string_view::npos);

    after = before;
    after.erase("texture_bytes");
    EXPECT_TRUE(failsSaying(units_testing::sameFigures(before, after), "texture_bytes null where it was 4096"));
}

/// The menu's button is tapped until its scene shows; a button that opens nothing gives up in its
/// time and names the scene still on screen.
TEST_F(DriveStageTest, OpensFromTheMenuOrNamesTheSceneLeft)
{
    units::shared::RunMemory::resetAll();
    ASSERT_TRUE(link(5));
    startProgram({.seed = 5, .drawFrames = false});
    run("open 5");
    const double before = now();
    EXPECT_TRUE(failsSaying(openFromMenu(
                                "no_such_button", [] { return false; }, 2),
                            units::shared::menu::menuClassOf<units::unit5::Unit>()));
    EXPECT_NEAR(now() - before, 2, 0.2) << "it waits its time, no more";
    EXPECT_TRUE(openFromMenu<units::unit5::activity::Activity>("activity"));
}

/// A picture drawn before its atlas is loaded is counted with the caught errors: the play that
/// drew it fails, and a toddler's run names the step.
TEST_F(DriveStageTest, APictureDrawnBeforeItIsLoadedFailsThePlay)
{
    units::shared::RunMemory::resetAll();
    ASSERT_TRUE(link(3));
    startProgram({.seed = 5, .drawFrames = false});
    run("open 3 activity");
    ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->sceneData() != nullptr && settled(); }, 15));
    EXPECT_TRUE(playFreeOfCaughtErrors());
    for (const auto& atlas : current()->sceneData()->getAtlases()) {
        atlas->unloadResources();  // under the characters, who idle on
    }
    const auto answer = run("monkey 1");
    EXPECT_GT(answer["caught_errors"], 0) << answer.dump();
    ASSERT_FALSE(answer["faults"].empty()) << answer.dump();
    EXPECT_NE(answer["faults"][0].value("error", "").find("resources not loaded"), std::string::npos)
        << answer["faults"].dump();
    EXPECT_TRUE(failsSaying(playFreeOfCaughtErrors(), "errors were caught during the play"));
    expectCaughtErrors();
}

}  // namespace
