// Entering and leaving each activity of a unit again and again, from its menu's button and back
// by the Back key, and the menu itself from the catalogue, leaves the live objects, the texture
// memory and the open files where the first visit left them. KIDORA_VISITS sets the number of visits (2 by default; 50
// for the long run). On the way, every screen it reaches has its buttons take touches over their
// pictures and on the screen (units/support/TouchBoxes.h says how that is measured).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/drive/Driver.h"
#include "support/Testing.h"
#include "units/support/DriveStage.h"
#include "units/support/TouchBoxes.h"

namespace {

using app::drive::Driver;
using json = nlohmann::ordered_json;

int visits()
{
    const char* text = std::getenv("KIDORA_VISITS");
    return text != nullptr ? std::max(2, std::atoi(text)) : 2;
}

class EnterLeaveTest : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    json command(const std::string& line)
    {
        json answer = driver->command(line);
        EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
        return answer;
    }
    [[nodiscard]] std::string scene() { return command("wait 0")["scene"].get<std::string>(); }
    /// Waits up to `limit` simulated seconds for `reached` to hold, half a second at a time.
    template <class F>
    bool waitFor(F reached, double limit = 20)
    {
        for (double t = 0; t < limit; t += 0.5) {
            if (reached()) {
                return true;
            }
            command("wait 0.5");
        }
        return reached();
    }
    /// Presses Back until `target` is the scene. A first visit's tutorial may keep the way home
    /// hidden until it is over, as unit 5's stickers do for three quarters of a minute.
    bool backTo(const std::string& target)
    {
        return waitFor(
            [&] {
                if (scene() == target) {
                    return true;
                }
                command("key back");
                return false;
            },
            kLongestTutorial);
    }
    static constexpr double kLongestTutorial = 60;
    json settledStats() { return units_testing::settledStats(*driver); }
    void expectTouchBoxesOverPictures()
    {
        const json tree = command("tree");
        EXPECT_EQ(units_testing::touchBoxFaults(tree), "") << "on " << tree["scene"];
    }
    /// The live objects, texture memory and open files are where the first visit left them.
    static void expectLevel(const json& first, const json& last, const std::string& what)
    {
        for (const char* figure : {"objects", "texture_bytes"}) {
            EXPECT_EQ(last[figure], first[figure]) << figure << " after " << visits() << " visits" << what;
        }
        // A difference names the files, so that it tells who holds the one more or less.
        EXPECT_EQ(last["open_files"], first["open_files"]) << "open files after " << visits() << " visits" << what
                                                           << "\nafter the first: " << first["open_file_names"].dump()
                                                           << "\nafter the last: " << last["open_file_names"].dump();
    }

    std::unique_ptr<Driver> driver;
};

TEST_P(EnterLeaveTest, EachActivityLeavesObjectsTexturesAndOpenFilesLevel)
{
    const int unit = GetParam();
    // A small screen: the flow is the same at every size, and drawing is most of a frame's cost.
    driver = std::make_unique<Driver>(app::drive::DriveOptions{.width = 512, .height = 384});
    const json opened = command("open " + std::to_string(unit));
    const std::string menu = opened["scene"].get<std::string>();
    ASSERT_TRUE(opened.contains("activities"));
    for (const auto& entry : opened["activities"]) {
        const std::string tag = entry.get<std::string>();
        SCOPED_TRACE("unit " + std::to_string(unit) + " " + tag);
        const auto buttons = command("tree")["nodes"];
        if (std::ranges::any_of(buttons, [&](const json& n) { return n["tag"] == tag && n["visible"] == false; })) {
            continue;  // a button the menu hides (unit 9's grown-ups' picture) takes no touch
        }
        json first;
        json last;
        for (int visit = 0; visit < visits(); ++visit) {
            // The menu takes touches once its film has started; the button speaks, then opens.
            ASSERT_TRUE(waitFor([&] {
                if (scene() != menu) {
                    return true;
                }
                driver->command("tap @" + tag);
                return false;
            })) << "visit "
                << visit << ": the button opened nothing";
            command("wait 3");
            if (visit == 0) {
                expectTouchBoxesOverPictures();
            }
            ASSERT_TRUE(backTo(menu)) << "visit " << visit << ": Back did not lead to the menu from " << scene();
            command("wait 2");
            last = settledStats();
            if (visit == 0) {
                first = last;  // The first visit fills what is kept for the run (fonts, shaders, memories).
            }
        }
        expectLevel(first, last, "");
    }

    // The menu itself, left by Back for the catalogue and opened again.
    SCOPED_TRACE("unit " + std::to_string(unit) + " menu");
    json first;
    json last;
    for (int visit = 0; visit < visits(); ++visit) {
        command("wait 3");
        if (visit == 0) {
            expectTouchBoxesOverPictures();
        }
        ASSERT_TRUE(backTo("kidora.menu::Menu"))
            << "visit " << visit << ": Back did not lead to the catalogue from " << scene();
        command("wait 2");
        if (visit == 0) {
            expectTouchBoxesOverPictures();
        }
        last = settledStats();
        if (visit == 0) {
            first = last;
        }
        if (visit + 1 < visits()) {
            ASSERT_EQ(command("open " + std::to_string(unit))["scene"], menu);
        }
    }
    expectLevel(first, last, " of the menu");
    EXPECT_EQ(driver->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllUnits, EnterLeaveTest, ::testing::Range(0, 15),
                         [](const auto& info) { return "unit" + std::to_string(info.param); });

}  // namespace
