// A Back pressed, or home tapped, in the first seconds of a screen either leaves it or leaves it as
// it was: on every unit menu and on every activity that a menu button opens, an early press at a
// spread of moments of the first three seconds, then at most three later presses of Back (or, on
// a screen that opens on a tutorial showing its skip alone, Back and the skip until the tutorial is
// over), reach the unit's menu; from a menu, the catalogue. A leave that was asked for and never
// happened would leave the screen untouchable for good, every later press returning at once.
//
// The default grid takes ten moments; KIDORA_EARLY_BACK=fine takes every tenth of a second from 0
// to 3 s, for a sweep outside the suite:
//   KIDORA_EARLY_BACK=fine build/tests/test_units --gtest_filter='EarlyBack*'
// (in parallel, one process per unit: GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX as ctest does).

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "units/support/LeaveStage.h"

namespace {

constexpr std::string_view kCatalogue = "kidora.menu::Menu";

std::vector<double> moments()
{
    const char* grid = std::getenv("KIDORA_EARLY_BACK");
    if (grid != nullptr && std::string_view(grid) == "fine") {
        std::vector<double> every;
        for (int tenth = 0; tenth <= 30; ++tenth) {
            every.push_back(tenth / 10.0);
        }
        return every;
    }
    return {0, 0.2, 0.5, 0.8, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0};
}

/// What is pressed early: the device's Back, or a tap on the screen's home button where it shows.
enum class Press { Back, Home };

struct Case {
    int unit;
    Press press;
};

class EarlyBackTest : public units_testing::LeaveStage, public ::testing::WithParamInterface<Case> {
protected:
    /// The early press; a home that is not shown is not tapped.
    void pressEarly(Press press)
    {
        if (press == Press::Back) {
            run("key back");
        } else if (drawn("common_home")) {
            run("tap @common_home");
        }
    }
    /// Whether `target` is reached from the screen `screen` left after the early press: the leave
    /// under way ends first; then at most three presses of Back, each given time to lead on, or on
    /// a tutorial that shows its skip alone, Back and the skip for as long as a tutorial runs.
    bool reach(const std::string& target, const std::string& screen)
    {
        if (waitFor([&] { return scene() == target; }, 3)) {
            return true;
        }
        if (units_testing::kSkipOnlyScreens.contains(screen)) {
            return waitFor(
                [&] {
                    if (scene() == target) {
                        return true;
                    }
                    run("key back");
                    if (scene() == screen && drawn("common_skip")) {
                        run("tap @common_skip");
                    }
                    return false;
                },
                60);
        }
        for (int press = 0; press < 3; ++press) {
            run("key back");
            if (waitFor([&] { return scene() == target; }, 4)) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(EarlyBackTest, AnEarlyPressLeavesOrLetsALaterOneLeave)
{
    const auto [unit, press] = GetParam();
    const std::string u = std::to_string(unit);
    const auto opened = run("open " + u);
    const std::string menu = opened["scene"].get<std::string>();
    // The screens: the menu, and each activity whose button the menu shows.
    std::vector<std::string> opens{"open " + u};
    run("wait 3");
    for (const auto& entry : opened["activities"]) {
        const std::string tag = entry.get<std::string>();
        if (const auto button = current()->getNodeByTag(tag); !button || button->visible()) {
            opens.push_back("open " + u + " " + tag);
        }
    }
    std::ostringstream locked;
    for (const std::string& open : opens) {
        const bool isMenu = open == opens.front();
        const std::string target = isMenu ? std::string(kCatalogue) : menu;
        for (const double at : moments()) {
            if (isMenu && press == Press::Home) {
                break;  // a menu has no home button
            }
            const std::string screen = run(open)["scene"].get<std::string>();
            run("wait " + std::to_string(at));
            pressEarly(press);
            if (!reach(target, screen)) {
                locked << "\n  " << open << " (" << screen << "), " << (press == Press::Back ? "Back" : "home")
                       << " at " << at << " s: stopped at " << scene();
            }
        }
    }
    EXPECT_EQ(locked.str(), "") << "screens that no later press left";
}

std::vector<Case> everyUnit()
{
    std::vector<Case> cases;
    for (int unit = 0; unit < 15; ++unit) {
        cases.push_back({unit, Press::Back});
        cases.push_back({unit, Press::Home});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllUnits, EarlyBackTest, ::testing::ValuesIn(everyUnit()), [](const auto& info) {
    return "unit" + std::to_string(info.param.unit) + (info.param.press == Press::Back ? "Back" : "Home");
});

}  // namespace
