// A short toddler on one screen of each kind, with fixed seeds: a unit menu and every kind of
// activity, in both languages and on the three devices. The long runs over every screen are
// tools/monkey.sh's; this keeps the kinds honest between them.

#include <gtest/gtest.h>

#include <string>

#include "app/drive/Driver.h"
#include "support/Testing.h"

namespace {

using app::drive::Driver;

struct Screen {
    const char* name;
    const char* open;
    std::uint64_t seed;
    const char* language;
    platform::Profile device;
};

constexpr Screen kScreens[] = {
    {"Unit3Menu", "open 3", 5, "en", platform::Profile::Desktop},
    {"Unit0Quiz", "open 0 game", 11, "es", platform::Profile::Android},
    {"Unit2WordMachine", "open 2 wordmachine", 12, "en", platform::Profile::Ios},
    {"Unit8MathMachine", "open 8 mathmachine", 13, "es", platform::Profile::Desktop},
    {"Unit1StoryMaker", "open 1 storymaker", 14, "en", platform::Profile::Android},
    {"Unit4FeelingsGame", "open 4 game", 15, "es", platform::Profile::Ios},
};

class MonkeyScreensTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(MonkeyScreensTest, AToddlerFindsNoFaultAndNoDeadEnd)
{
    const Screen& s = GetParam();
    Driver driver({.seed = s.seed, .width = 512, .height = 384, .device = s.device, .language = s.language});
    ASSERT_EQ(driver.command(s.open)["ok"], true);
    const auto answer = driver.command("monkey 40");
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["caught_errors"], 0) << answer["faults"].dump();
    EXPECT_EQ(driver.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonkeyScreensTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The story maker's shelf and editor are scenes of their own: the toddler plays them as part of the
// activity, where the child's work is made, rather than hurrying back to the first scene.
class MonkeyActivityTest : public testing_support::EngineTest {};

TEST_F(MonkeyActivityTest, AToddlerPlaysEveryScreenOfTheStoryMaker)
{
    Driver driver({.seed = 14, .width = 512, .height = 384});
    ASSERT_EQ(driver.command("open 1 storymaker")["ok"], true);
    const auto answer = driver.command("monkey 120");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    const auto& scenes = answer["scenes"];
    EXPECT_GE(scenes.value("units.unit1.storymaker::Editor", 0.0), 20) << scenes.dump();
    EXPECT_GT(scenes.value("units.unit1.storymaker::MyStories", 0.0), 0) << scenes.dump();
    EXPECT_EQ(driver.exitStatus(), 0);
}

}  // namespace
