#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SortingGame.h"
#include "app/Program.h"
#include "kidora/Kidora.h"
#include "units/shared/menu/UnitMenu.h"
#include "units/support/DriveStage.h"
#include "units/support/UnitRows.h"
#include "units/unit0/Unit.h"

namespace {

/// Unit 0 with the example on its menu's "activity" button, the one button that opens nothing in
/// the shipped unit: the same menu, lines and common kit, one more maker.
struct ExampleUnit : units::unit0::Unit {
    static constexpr std::string_view kMenuClass = "kit_example::Menu";
    static const Activities kActivities;
};

const ExampleUnit::Activities ExampleUnit::kActivities = [] {
    ExampleUnit::Activities makers = units::unit0::Unit::kActivities;
    makers.activity = &units::shared::menu::make<kit_example::SortingGame>;
    return makers;
}();

/// The kit's example game played by touches on the simulated device as a child reaches it: the
/// program with unit 0 installed, its menu open, the example on the menu's "activity" button.
class SortingGameTest : public units_testing::DriveStage {
protected:
    static constexpr std::string_view kMenu = ExampleUnit::kMenuClass;

    void SetUp() override
    {
        DriveStage::SetUp();
        // Read where it was built, not copied: the installer takes a unit's folder as installed.
        ASSERT_TRUE(link(0));
        app::Options options;
        options.storage = storage.path().string();
        velbric::core::GameClass program = app::Program::gameClass(options);
        program.create = [make = std::move(program.create)] {
            auto root = make();
            dynamic_cast<kidora::Kidora&>(*root).setUnits(units_testing::unitsWith<ExampleUnit>());
            return root;
        };
        startProgram({}, std::move(program));
        ASSERT_EQ(run("open 0")["scene"], kMenu);
    }
    [[nodiscard]] static std::string_view scene() { return current() != nullptr ? current()->className() : ""; }
    [[nodiscard]] static kit_example::SortingGame& game()
    {
        return dynamic_cast<kit_example::SortingGame&>(*current());
    }
    using DriveStage::openFromMenu;
    /// Taps the menu's "activity" button until the example is on stage (the menu takes touches
    /// once its film has started; the button speaks its line, then opens).
    void openFromMenu()
    {
        ASSERT_TRUE(openFromMenu<kit_example::SortingGame>("activity", 30)) << "the menu's button opens the example";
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
    /// Level 2 from the selection to its end screen and back: one picture dropped beside the easel
    /// glides back, the two dropped on it fly in and each plays Mippo's happy section, whose end
    /// after the last brings the tally.
    void playLevelTwo(bool shots)
    {
        pick(2);
        ASSERT_EQ(game().pictures().size(), 2U);
        if (shots) {
            shot("kit-example-play");
        }
        auto first = game().pictures()[0];
        const float homeX = first->x();
        const float homeY = first->y();
        dragTo(*first, 900, 200);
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
        ASSERT_TRUE(waitFor([] { return game().tallyShown(); }, 5)) << "the happy section's end brings the end screen";
        run("wait 1");
        if (shots) {
            shot("kit-example-end");
        }
        ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 6))
            << "the level selection comes back";
        EXPECT_TRUE(game().pictures().empty());
    }
};

TEST_F(SortingGameTest, FromTheMenuALevelPlaysByDragsToItsEndScreenAndHomeReturnsToTheMenuWithFiguresLevel)
{
    nlohmann::ordered_json first;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        openFromMenu();
        ASSERT_EQ(game().unit(), 0);
        if (visit == 0) {
            ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20));
            shot("kit-example-selection");
        }
        playLevelTwo(visit == 0);
        ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20));
        tapNode(*current()->getNodeByTag("common_home"));
        // A second home and a level button while the game fades out are the child's, not a new pick.
        tapNode(*current()->getNodeByTag("common_home"));
        tapNode(*current()->getNodeByTag("button1"));
        EXPECT_EQ(game().flow().choice(), 2) << "a level picked on the way home";
        ASSERT_TRUE(waitFor([] { return scene() == kMenu; }, 5)) << "home leaves for the unit's menu";
        if (visit == 0) {
            run("wait 2");
            shot("kit-example-menu");
        }
        run("wait 3");
        const auto figures = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = figures;  // The first visit fills what is kept for the run (fonts, shaders, memories).
        } else {
            EXPECT_TRUE(units_testing::sameFigures(first, figures)) << "after the second visit";
        }
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(SortingGameTest, BackLeavesALevelForTheSelection)
{
    openFromMenu();
    pick(1);
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 3));
    EXPECT_TRUE(game().pictures().empty());
    ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "and speaks its invitation again";
}

/// Home answers as soon as the scene takes touches, through the whole invitation: tapped, or
/// clicked by the Back key, it leaves for the unit's menu while the level buttons still wait.
TEST_F(SortingGameTest, HomeAndTheBackKeyLeaveWhileTheInvitationIsSaid)
{
    struct Way {
        std::string_view command;
        std::string_view after;  // from the scene's arrival; its white clears in half a second
    };
    for (const auto& [command, after] : {Way{"tap @common_home", "wait 1"}, Way{"key back", "wait 2"}}) {
        SCOPED_TRACE(command);
        openFromMenu();
        run(std::string(after));
        ASSERT_FALSE(game().flow().ready()) << "the invitation has ended";
        EXPECT_FALSE(game().flow().selector()->getNodeByTag("button1")->touchable()) << "a level woke early";
        run(std::string(command));
        EXPECT_TRUE(waitFor([] { return scene() == kMenu; }, 2)) << "home left nothing";
        run("wait 2");
    }
}

}  // namespace
