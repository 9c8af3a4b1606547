#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Program.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/menu/UnitBase.h"
#include "units/support/DriveStage.h"
#include "units/unit12/Unit.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/PlusOne.h"

namespace rides_testing {

/// The menu scene of unit 12, the one the ride hub returns to.
inline constexpr std::string_view kMenuClass = units::shared::menu::menuClassOf<units::unit12::Unit>();

/// The program on the simulated device with unit 12's built content, its menu opening the hub;
/// a new run of the application for each test.
class RidesStage : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(12));
    }
    void start(std::string_view language = "en")
    {
        app::Options options;
        options.storage = storage.path().string();
        velbric::core::GameClass program = app::Program::gameClass(options);
        startProgram({.seed = 5, .language = std::string(language), .drawFrames = false}, std::move(program));
    }
    [[nodiscard]] static std::string_view scene() { return current() != nullptr ? current()->className() : ""; }
    template <class S>
    [[nodiscard]] static S* as()
    {
        return dynamic_cast<S*>(current());
    }
    /// Runs until the scene of class `S` is current and takes touches.
    template <class S>
    bool waitForScene(double seconds)
    {
        return waitFor([] { return as<S>() != nullptr && current()->touchable(); }, seconds);
    }
    /// Opens the hub from unit 12's menu, by its button.
    void openHub()
    {
        start();
        run("open 12");
        openFromMenu();
    }
    using DriveStage::openFromMenu;
    /// Taps the menu's button until the hub is on stage.
    void openFromMenu()
    {
        ASSERT_TRUE(openFromMenu<units::unit12::rides::Activity>("activity", 30)) << "the menu's button opens the hub";
        ASSERT_TRUE(waitForScene<units::unit12::rides::Activity>(5));
    }
    /// Runs until the treat stand has loaded and takes touches.
    bool waitForStand(double seconds = 25)
    {
        return waitFor(
            [] {
                auto* stand = as<units::unit12::rides::PlusOne>();
                return stand != nullptr && stand->nodeGame() && !kidora::Kidora::instance()->loading() &&
                       stand->touchable();
            },
            seconds);
    }
    void dragBetween(float fromX, float fromY, float toX, float toY, double seconds = 0.5)
    {
        run("drag " + std::to_string(fromX) + " " + std::to_string(fromY) + " " + std::to_string(toX) + " " +
            std::to_string(toY) + " " + std::to_string(seconds));
    }
};

}  // namespace rides_testing
