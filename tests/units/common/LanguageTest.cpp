/*
 * Checks the choice between the two locales by itself, then drives a whole program through a
 * language switch on a live screen and a restart.
 */
#include <gtest/gtest.h>

#include "kidora/Kidora.h"
#include "units/shared/Language.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit5/activity/Activity.h"
#include "velbric/core/Game.h"

namespace {

TEST(OtherLocale, SwitchesBetweenTheTwoLanguages)
{
    EXPECT_EQ(units::shared::otherLocale("en"), "es");
    EXPECT_EQ(units::shared::otherLocale("es"), "en");
    EXPECT_EQ(units::shared::otherLocale(""), "en");
}

class LanguageSwitch : public units_testing::DriveStage {};

/// The game speaks the new language at once, the screen's data reloads it, and the next start of
/// the program opens in it.
TEST_F(LanguageSwitch, ReachesTheGameTheSceneDataAndTheNextStart)
{
    units::shared::RunMemory::resetAll();
    ASSERT_TRUE(link(5));
    startProgram({.seed = 3, .drawFrames = false});
    run("open 5 activity");
    auto* activity = dynamic_cast<units::unit5::activity::Activity*>(current());
    ASSERT_NE(activity, nullptr);
    // Pins the start at English: were the game in Spanish already, the checks after the switch
    // would pass without it doing anything.
    ASSERT_EQ(velbric::core::Game::instance()->locale(), "en");
    units::shared::switchLanguage("es", activity->data());
    EXPECT_EQ(velbric::core::Game::instance()->locale(), "es");
    EXPECT_EQ(activity->data().locale(), "es");
    EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "es");

    stopProgram();
    // Started with the same options as before and with no reset of the run memory in between, so
    // Spanish here can come only from what the switch left behind.
    startProgram({.seed = 3, .drawFrames = false});
    EXPECT_EQ(velbric::core::Game::instance()->locale(), "es");
}

}  // namespace
