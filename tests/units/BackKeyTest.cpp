// The Back key leads home from every screen: on the first screen of each activity, as its menu
// button opens it, and on the screens that the journal opens from its index, at most three
// presses of Back (each clicking the screen's shown return, home or back button) reach the
// unit's menu. A screen without such a button leaves the child no way out but the touch screen.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "units/shared/game/RunRecord.h"
#include "units/support/LeaveStage.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/PageFile.h"

namespace {

using units::unit4::journal::Journal;

class BackKeyTest : public units_testing::LeaveStage {
protected:
    /// Opens unit `unit`'s menu and waits until it takes touches; returns its scene's name.
    std::string openMenu(int unit)
    {
        const auto opened = run("open " + std::to_string(unit));
        EXPECT_TRUE(waitFor([] { return current() != nullptr && current()->touchable(); }, 20));
        return opened["scene"].get<std::string>();
    }
    /// Taps the menu's button `tag` until its activity opens (the button speaks first).
    bool enter(const std::string& menu, const std::string& tag)
    {
        return waitFor(
            [&] {
                if (scene() != menu) {
                    return true;
                }
                driver->command("tap @" + tag);
                return false;
            },
            20);
    }
    /// Presses Back up to three times, each time waiting for the screen it leads to, and says
    /// whether `menu` was reached.
    bool backTo(const std::string& menu)
    {
        for (int press = 0; press < 3; ++press) {
            run("key back");
            // A press leaves through a fade and often a loading screen.
            if (waitFor([&] { return scene() == menu; }, 4)) {
                return true;
            }
        }
        return false;
    }
    /// Leaves for `menu` however long a tutorial keeps the way home hidden, to go on from there.
    void leaveFor(const std::string& menu)
    {
        ASSERT_TRUE(waitFor(
            [&] {
                if (scene() == menu) {
                    return true;
                }
                run("key back");
                return false;
            },
            60));
        run("wait 2");
    }
};

class EveryActivity : public BackKeyTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryActivity, BackReachesTheMenuWithinThreePresses)
{
    const int unit = GetParam();
    const auto opened = run("open " + std::to_string(unit));
    const std::string menu = opened["scene"].get<std::string>();
    ASSERT_TRUE(opened.contains("activities"));
    for (const auto& entry : opened["activities"]) {
        const std::string tag = entry.get<std::string>();
        SCOPED_TRACE("unit " + std::to_string(unit) + " " + tag);
        if (const auto button = current()->getNodeByTag(tag); button && !button->visible()) {
            continue;  // a button the menu hides (unit 9's grown-ups' picture) takes no touch
        }
        ASSERT_TRUE(enter(menu, tag)) << "the button opened nothing";
        run("wait 3");
        const std::string screen = scene();
        if (units_testing::kSkipOnlyScreens.contains(screen)) {
            run("key back");
            run("wait 1");
            EXPECT_EQ(scene(), screen) << "listed as a tutorial that shows its skip alone, yet Back left it";
            leaveFor(menu);
            continue;
        }
        EXPECT_TRUE(backTo(menu)) << "Back did not lead from " << screen << " to the menu; it stopped at " << scene();
        leaveFor(menu);
    }
}

INSTANTIATE_TEST_SUITE_P(AllUnits, EveryActivity, ::testing::Range(0, 15),
                         [](const auto& info) { return "unit" + std::to_string(info.param); });

/// On the games whose level selection speaks an invitation before its level buttons answer, the
/// Back key leads to the unit's menu in the middle of that invitation: the home button above the
/// selection answers from the end of the scene's entry fade, while the level buttons still wait.
TEST_F(BackKeyTest, BackLeavesALevelSelectionWhileItsInvitationIsSaid)
{
    struct Game {
        int unit;
        const char* button;  // the menu's button that opens it
        const char* level;   // the tag of its first level button
    };
    const std::array<Game, 13> games{{
        {0, "game", "button1"},  // the picture quiz
        {2, "game", "button1"},  // the weather sequence
        {6, "game", "button1"},  // the picture quiz
        {8, "game", "button1"},
        {8, "extra", "button1"},
        {9, "game", "btn_1"},
        {10, "game", "button1"},
        {10, "extra", "button1"},
        {11, "game", "button1"},
        {11, "extra", "button1"},
        {13, "game", "button_1"},
        {14, "activity", "button1"},  // the delivery
        {14, "game", "btn_1"},        // the balloons
    }};
    for (const auto& [unit, button, level] : games) {
        SCOPED_TRACE("unit " + std::to_string(unit) + " " + button);
        const std::string menu = openMenu(unit);
        ASSERT_TRUE(enter(menu, button)) << "the button opened nothing";
        ASSERT_TRUE(waitFor([&] { return scene() != menu && current()->touchable(); }, 20)) << "no selection came";
        run("wait 1");
        const auto first = current()->getNodeByTag(level);
        ASSERT_NE(first, nullptr) << "no level button " << level;
        ASSERT_FALSE(first->touchable()) << "the invitation is over: the level buttons answer";
        run("key back");
        EXPECT_TRUE(waitFor([&] { return scene() == menu; }, 2)) << "Back did nothing; still on " << scene();
        leaveFor(menu);
    }
}

/// The journal's fast photos, photo booth and book, each opened from the index in free play: each
/// goes back to the index by its index button, and the index home.
TEST_F(BackKeyTest, TheJournalsScreensLeadBackThroughTheIndex)
{
    // Seen before in this run: the index, the booth and the book show their way back at once.
    for (const char* record : {"journal", "photobooth", "journal-book"}) {
        units::shared::game::RunRecord::of(4, record).counter = 1;
    }
    // A page kept before, so that the index opens the book.
    units::unit4::journal::PageRecord page{.stamp = 1};
    page.stickers[0] = "sticker_happy_01";
    std::filesystem::create_directories(storage / "unit4.journal");
    units::unit4::journal::PageFile::write((storage / "unit4.journal" / "happy.page").string(), page);
    const std::string menu = openMenu(4);
    const auto index = [] { return dynamic_cast<Journal*>(current()); };
    const std::array<std::pair<const char*, std::function<void()>>, 3> screens{{
        {"fast photos", [&] { tapNode(index()->fastPhotos()); }},
        {"photo booth",
         [&] {
             tapNode(index()->buttons().at(6).button());  // happy
             tapNode(index()->go());
         }},
        {"book", [&] { tapNode(index()->book()); }},
    }};
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(enter(menu, "activity"));
        ASSERT_TRUE(waitFor(
            [&] { return index() != nullptr && index()->guide() == Journal::Guide::None && index()->touchable(); },
            30));
        const std::string journal = scene();
        open();
        ASSERT_TRUE(waitFor([&] { return scene() != journal; }, 15)) << "the index opened nothing";
        run("wait 3");
        const std::string screen = scene();
        EXPECT_TRUE(backTo(menu)) << "Back did not lead from " << screen << " to the menu; it stopped at " << scene();
        leaveFor(menu);
    }
}

}  // namespace
