// A button takes touches over its drawn picture and on the screen. The enter-and-leave test holds
// every unit menu and every activity's first screen to it; here are the screens further in whose
// touch areas are laid over pictures of other nodes, and the rules themselves on small trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drive/Driver.h"
#include "support/Testing.h"
#include "units/support/DriveStage.h"
#include "units/support/TouchBoxes.h"

namespace {

using json = nlohmann::ordered_json;
using units_testing::TouchBoxes;

json node(const std::string& path, const std::string& cls, const std::vector<double>& bounds, double alpha = 1,
          bool visible = true)
{
    return {{"path", path},       {"tag", path.empty() ? "" : path.substr(path.rfind('.') + 1)},
            {"class", cls},       {"bounds", bounds},
            {"visible", visible}, {"touchable", true},
            {"alpha", alpha}};
}

constexpr const char* kButton = "velbric.ui::Button";
constexpr const char* kPicture = "velbric.ui::SequenceNode";

struct Case {
    const char* what;
    std::vector<json> nodes;          // under a scene group at the root
    std::vector<std::string> faults;  // the start of each fault line, in order
};

TEST(TouchBoxRules, TellAnAreaOverItsPictureFromOneThatMissesIt)
{
    const std::vector<Case> cases = {
        {"an area a little larger than its arrow",
         {node("g.arrow", kPicture, {19, 601, 146, 151}), node("g.area", kButton, {0, 584, 184, 184}, 0)},
         {}},
        {"an area registered by its corner at the arrow's centre",
         {node("g.arrow", kPicture, {19, 601, 146, 151}), node("g.area", kButton, {92, 676, 184, 184}, 0)},
         {"g.area [\"area\"] takes touches off the screen", "g.area [\"area\"] takes touches at"}},
        {"an area over nothing drawn",
         {node("g.arrow", kPicture, {600, 100, 100, 100}), node("g.area", kButton, {100, 100, 100, 100}, 0)},
         {"g.area [\"area\"] takes touches where nothing is drawn"}},
        {"an area over its hidden picture",
         {node("g.arrow", kPicture, {100, 100, 100, 100}, 1, false), node("g.area", kButton, {100, 100, 100, 100}, 0)},
         {"g.area [\"area\"] takes touches where nothing is drawn"}},
        {"a spot on the edge of a card",
         {node("g.card", kPicture, {100, 100, 200, 150}), node("g.edge", kButton, {290, 100, 10, 150}, 0)},
         {}},
        {"a small link's finger-sized box",
         {node("g.link", kPicture, {20, 752, 106, 15}), node("g.area", kButton, {20, 745, 140, 20}, 0)},
         {}},
        {"an icon hanging over the left edge",
         {node("g.icon", kButton, {-40, 300, 100, 100})},
         {"g.icon [\"icon\"] takes touches off the screen"}},
        {"a panel parked above the screen", {node("g.icon", kButton, {300, -400, 100, 100})}, {}},
        {"a screen-wide blocker", {node("g.block", kButton, {0, 0, 1024, 768}, 0)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json tree = {{"nodes", json::array({node("", "kidora::Scene", {0, 0, 1024, 768}),
                                            node("g", "velbric.core::NodeGroup", {0, 0, 1024, 768})})}};
        for (const auto& n : c.nodes) {
            tree["nodes"].push_back(n);
        }
        const auto found = TouchBoxes(tree).faults();
        ASSERT_EQ(found.size(), c.faults.size()) << units_testing::touchBoxFaults(tree);
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(found[i].starts_with(c.faults[i])) << found[i];
        }
    }
}

struct Screen {
    const char* name;
    const char* open;
    // In turn: "@tag" taps that button until it gives way to what it opens, anything else is a
    // driver command.
    std::vector<std::string> steps;
    const char* ready;  // the button that takes touches once the screen is played
};

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = {
        // The walking arrows take touches once the tutorial has them grown.
        {"ShapeDropGame", "open 8 extra", {"@button1"}, "btn_left"},
        {"StoryStarters", "open 1 storymaker", {"@makestory"}, "makestory_button"},
        // A story with its place, kept by Back, fills the shelf's first slot.
        {"StoryShelf",
         "open 1 storymaker",
         {"@makestory", "@makestory_button", "@common_skip", "wait 3", "tap @background_1", "wait 3", "key back",
          "@mystories"},
         "mystories_button"},
    };
    return all;
}

class TouchBoxScreens : public units_testing::DriveStage, public ::testing::WithParamInterface<Screen> {
protected:
    [[nodiscard]] bool takesTouches(const std::string& tag)
    {
        const json tree = run("tree");
        return TouchBoxes(tree).takesTouches(tag);
    }
    /// Up to `limit` simulated seconds for the button of `tag` to take touches.
    bool touchableSoon(const std::string& tag, double limit = 60)
    {
        for (double t = 0; t <= limit; t += 0.5) {
            if (takesTouches(tag)) {
                return true;
            }
            run("wait 0.5");
        }
        return false;
    }
    /// Taps the button of `tag` until it gives way: a screen may hear its buttons only once its
    /// film or its first line is over.
    bool tapThrough(const std::string& tag, double limit = 60)
    {
        for (double t = 0; t <= limit; t += 0.5) {
            if (!takesTouches(tag)) {
                return true;
            }
            run("tap @" + tag);
            run("wait 0.5");
        }
        return false;
    }
};

TEST_P(TouchBoxScreens, EachButtonTakesTouchesOverItsPictureAndOnTheScreen)
{
    const Screen& s = GetParam();
    startProgram({.width = 512, .height = 384});
    ASSERT_EQ(run(s.open)["ok"], true);
    for (const auto& step : s.steps) {
        if (!step.starts_with('@')) {
            run(step);
            continue;
        }
        const std::string tag = step.substr(1);
        ASSERT_TRUE(touchableSoon(tag)) << tag << " never takes touches";
        ASSERT_TRUE(tapThrough(tag)) << tag << " opens nothing";
    }
    ASSERT_TRUE(touchableSoon(s.ready)) << s.ready << " never takes touches";
    const json tree = run("tree");
    EXPECT_EQ(units_testing::touchBoxFaults(tree), "") << "on " << tree["scene"];
    EXPECT_EQ(driver->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(FurtherIn, TouchBoxScreens, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
