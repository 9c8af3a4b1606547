#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "app/Units.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/menu/UnitMenu.h"
#include "units/support/DriveStage.h"
#include "units/unit0/Unit.h"
#include "units/unit0/exploration/Exploration.h"
#include "units/unit0/exploration/ai/AvatarCaminante.h"

namespace {

using units::unit0::exploration::Exploration;
using units::unit0::exploration::ExplorationMap;
using units::unit0::exploration::ai::AvatarCaminante;

/// Unit 0 with the town on its menu's "activity" button, while the shipped menu still dims it.
struct TownUnit : units::unit0::Unit {
    static constexpr std::string_view kMenuClass = "town_test::Menu";
    static const Activities kActivities;
};

const TownUnit::Activities TownUnit::kActivities = [] {
    TownUnit::Activities makers = units::unit0::Unit::kActivities;
    makers.activity = &units::shared::menu::make<Exploration>;
    return makers;
}();

std::span<const kidora::UnitShell> townUnits()
{
    static const std::vector<kidora::UnitShell> rows = [] {
        std::vector<kidora::UnitShell> all(app::units().begin(), app::units().end());
        for (auto& row : all) {
            if (row.number == 0) {
                row = units::shared::menu::shell<TownUnit>();
            }
        }
        return all;
    }();
    return rows;
}

/// The town played by touches on the simulated device, from unit 0's menu.
class TownPlayTest : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        std::filesystem::create_directory_symlink(std::filesystem::path(KIDORA_CONTENT_DIR) / "unit0",
                                                  storage / "unit0");
        app::Options options;
        options.storage = storage.path().string();
        velbric::core::GameClass program = app::Program::gameClass(options);
        program.create = [make = std::move(program.create)] {
            auto root = make();
            dynamic_cast<kidora::Kidora&>(*root).setUnits(townUnits());
            return root;
        };
        startProgram({}, std::move(program));
        ASSERT_EQ(run("open 0")["scene"], TownUnit::kMenuClass);
    }
    [[nodiscard]] static Exploration* town() { return dynamic_cast<Exploration*>(current()); }
    [[nodiscard]] static ExplorationMap& map() { return *town()->map(); }
    /// The welcome line has ended: the map takes touches and its idle timers run.
    [[nodiscard]] static bool welcomed() { return map().touchable() && map().swipeTimerRunning(); }
    void openFromMenu()
    {
        ASSERT_TRUE(waitFor(
            [&] {
                if (town() != nullptr && town()->map() != nullptr) {
                    return true;
                }
                if (auto button = current()->getNodeByTag("activity"); button && current()->touchable()) {
                    tapNode(*button);
                }
                return false;
            },
            30))
            << "the menu's button opened " << current()->className();
    }
    /// A finger across the middle of the screen, `dx` units to the side, lifted at the end.
    void swipe(float dx, float dy = 0)
    {
        run("drag " + std::to_string(512 - dx / 2) + " 384 " + std::to_string(512 + dx / 2) + " " +
            std::to_string(384 + dy) + " 0.4");
        run("wait 0.1");
    }
};

TEST_F(TownPlayTest, TheWelcomeSlidesTheTownAndDragsKeepToTheDiagonalBetweenItsEnds)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15)) << "the welcome line ends";
    EXPECT_FLOAT_EQ(map().x(), 200);
    EXPECT_FLOAT_EQ(map().y(), -100);
    EXPECT_TRUE(map().swipeTimerRunning());
    shot("town-start");

    // Straight up and down the town stays; across, it moves along its diagonal, twice the finger.
    swipe(0, 300);
    EXPECT_FLOAT_EQ(map().x(), 200);
    swipe(200);                       // The finger to the right brings the far end nearer.
    EXPECT_GT(map().x(), 200 + 250);  // 150 units of finger past the threshold, doubled.
    EXPECT_FLOAT_EQ(map().y(), std::trunc(-map().x() / 2));
    swipe(300);
    shot("town-middle");
    for (int i = 0; i < 8; ++i) {
        swipe(700);
    }
    EXPECT_FLOAT_EQ(map().x(), 3072);
    EXPECT_FLOAT_EQ(map().y(), -1536);
    shot("town-end");
    run("stats");
    run("wait 2");
    const auto stats = run("stats");
    EXPECT_LE(stats["draw_calls"].get<int>(), 30) << stats.dump();
    std::cout << "town at its far end: " << stats.dump() << "\n";
    for (int i = 0; i < 8; ++i) {
        swipe(-700);
    }
    EXPECT_FLOAT_EQ(map().x(), 0);
    EXPECT_FLOAT_EQ(map().y(), 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownPlayTest, AnIdleChildGetsTheSwipeHintsAndTheTapGhosts)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    run("log");
    // Ghosts come every 4 s over the places that can be tapped (the hospital is in view).
    ASSERT_TRUE(waitFor([] { return map().ghostsShown() > 0; }, 5)) << "tap ghosts";
    shot("town-ghosts");
    const float before = map().x();
    ASSERT_TRUE(waitFor([] { return map().hand().visible(); }, 12)) << "the swipe hint's hand";
    const auto events = run("log")["events"];
    bool line = false;
    for (const auto& e : events) {
        line = line || e["id"].get<std::string>().starts_with("vo_ce_timeout");
    }
    EXPECT_TRUE(line) << events.dump();
    ASSERT_TRUE(waitFor([&] { return map().x() != before; }, 3)) << "the hint slides the town";
    // A finger going down cuts the hint off where it stands.
    run("down 1 512 384");
    EXPECT_FALSE(map().hand().visible());
    EXPECT_FALSE(map().swipeTimerRunning());
    run("up 1");
    run("wait 0.2");
    EXPECT_TRUE(map().swipeTimerRunning());
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownPlayTest, WalkersGoOnTheirRoundsAndWaveWhenTapped)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto walkers = map().getObjects<AvatarCaminante>();
    ASSERT_EQ(walkers.size(), 3U);
    auto* walker = walkers.front();
    const double startY = walker->y();
    const double startX = walker->x();
    ASSERT_TRUE(waitFor([&] { return walker->x() != startX || walker->y() != startY; }, 8)) << "it walks on";
    map().scrollTo(walker->x(), walker->y());
    run("wait 0.1");
    ASSERT_TRUE(walker->screen());
    tapNode(walker->node());
    EXPECT_EQ(walker->state(), AvatarCaminante::STATE_ANDAR_ACTIVA);
    shot("town-walker");
    // It waves on its way, or where it stands, and then walks its round again.
    const bool walking = walker->moving();
    const double x = walker->x(), y = walker->y();
    run("wait 1");
    EXPECT_EQ(walking, walker->x() != x || walker->y() != y);
    EXPECT_EQ(walker->state(), AvatarCaminante::STATE_ANDAR_ACTIVA);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownPlayTest, HomeReturnsToTheMenuAndVisitsLeaveTheFiguresLevel)
{
    nlohmann::ordered_json first;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        openFromMenu();
        run(visit == 1 ? "wait 1" : "wait 6");  // During the welcome, and after it.
        tapNode(*current()->getNodeByTag("common_home"));
        ASSERT_TRUE(waitFor([] { return current()->className() == TownUnit::kMenuClass; }, 5));
        run("wait 3");
        const auto figures = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = figures;
        } else {
            for (const char* figure : {"objects", "texture_bytes", "open_files"}) {
                EXPECT_EQ(figures[figure], first[figure]) << figure;
            }
        }
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

}  // namespace
