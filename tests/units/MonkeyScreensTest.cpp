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

}  // namespace
