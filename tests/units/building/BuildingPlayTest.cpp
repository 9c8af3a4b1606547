#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit8/game/Game.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/AnimationNode.h"

namespace {

using units::unit8::game::Game;
namespace grid = units::unit8::game::grid;

/// Unit 8's sorting building played by touches on the simulated device, from the unit's menu, on
/// the unit's built content.
class BuildingPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(8));
    }
    void start(const std::string& language = "en")
    {
        startProgram({.seed = 5, .language = language, .drawFrames = false});
        run("open 8");
        ASSERT_TRUE(openFromMenu<Game>("game")) << "the menu's game button opens the building";
    }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    static Game::Stage* stage() { return game().staged<Game::Stage>(); }

    /// Picks a level once the selection's buttons answer.
    void pick(int level)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "the selection's buttons wake";
        tapNode(*game().flow().selector()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return stage() != nullptr; }, 20)) << "the level starts behind the loading";
    }
    /// Waits until a floor is dealt and takes touches.
    bool waitForFloor(double seconds = 60)
    {
        return waitFor(
            [] {
                auto* s = stage();
                return s != nullptr && s->sorting && s->nodeGame->touchable() && !s->splashMode;
            },
            seconds);
    }
    void drag(int from, int to)
    {
        const auto a = game().floor().centre(from);
        const auto b = game().floor().centre(to);
        stroke(a.x, a.y, b.x, b.y, 6, 0.02);
        run("wait 0.6");
    }
    /// Sorts the floor by swaps, as a child who knows the way would.
    void sortFloor()
    {
        for (int swaps = 0; swaps < 12; ++swaps) {
            const grid::Kinds k = game().floor().kinds();
            auto misplaced = [&k](int c) {
                return k.cells.at(static_cast<std::size_t>(c)) != k.rows.at(static_cast<std::size_t>(c / 3));
            };
            int to = -1;
            for (int c = 0; c < grid::kCells && to < 0; ++c) {
                if (misplaced(c)) {
                    to = c;
                }
            }
            if (to < 0) {
                return;
            }
            for (int c = 0; c < grid::kCells; ++c) {
                if (misplaced(c) && c / 3 != to / 3 &&
                    k.cells.at(static_cast<std::size_t>(c)) == k.rows.at(static_cast<std::size_t>(to / 3))) {
                    drag(c, to);
                    break;
                }
            }
        }
        FAIL() << "the floor did not sort";
    }
    /// Pops every shape of the bonus, row by row.
    void popAll()
    {
        for (int c = 0; c < grid::kCells; ++c) {
            tapNode(*game().floor().cell(c));
            run("wait 0.1");
        }
    }
    bool rowsStartMixed()
    {
        const grid::Kinds k = game().floor().kinds();
        return !grid::rowSorted(k, 0) && !grid::rowSorted(k, 1) && !grid::rowSorted(k, 2);
    }
    /// Plays the level's floors from the first dealt one to the street; the bonus of every other
    /// floor is left to time out.
    void playToTheStreet()
    {
        for (unsigned floor = 1; floor <= Game::NUM_ROUNDS; ++floor) {
            ASSERT_TRUE(waitForFloor()) << "floor " << floor << " is dealt";
            EXPECT_EQ(stage()->round, floor);
            EXPECT_DOUBLE_EQ(stage()->nodeGame->building()->y(), (7.0 - floor) * Game::kStorey);
            EXPECT_TRUE(rowsStartMixed()) << "no row starts sorted";
            sortFloor();
            ASSERT_TRUE(waitFor([] { return stage()->splashMode; }, 12)) << "the bonus comes";
            if (floor % 2 == 0) {
                popAll();
            }
            ASSERT_TRUE(waitFor([] { return stage()->round > Game::NUM_ROUNDS || !stage()->splashMode; }, 20));
        }
    }
    /// The payoff at the street, then the selection again.
    void payoffToSelection()
    {
        ASSERT_TRUE(waitFor([] { return stage() == nullptr || stage()->numCharactersOutside == 5; }, 20));
        EXPECT_DOUBLE_EQ(stage()->nodeGame->building()->y(), 0) << "the payoff is at the street";
        shot("building-payoff");
        const double out = now();
        run("wait 2.2");
        shot("building-fireworks");
        std::vector<std::string> ids;
        ASSERT_TRUE(waitFor(
            [&] {
                const auto more = heard();
                ids.insert(ids.end(), more.begin(), more.end());
                return stage() == nullptr && game().flow().selecting();
            },
            20));
        EXPECT_EQ(std::ranges::count(ids, "sfx_fireworks"), 6);
        EXPECT_NEAR(now() - out, 7.3, 1.2) << "the selection comes 7 s after the fifth dancer";
    }
};

TEST_F(BuildingPlay, UntouchedTutorialHandMakesTheLastSwapThenLevelOneIsPlayedToTheStreet)
{
    start();
    pick(1);
    ASSERT_EQ(stage()->tutorial, Game::TUTORIAL_1) << "the first selection of a run brings the tutorial";
    ASSERT_TRUE(waitFor([] { return stage()->tutorial == Game::TUTORIAL_3; }, 60));
    shot("building-tutorial-glow");
    EXPECT_NE(game().floor().cell(5)->filter(), nullptr) << "the two shapes of the last swap glow";
    const double glow = now();
    ASSERT_TRUE(waitFor([] { return stage()->tutorial == Game::TUTORIAL_NONE; }, 20));
    EXPECT_NEAR(now() - glow, 8 + 1 + 0.8 + 0.3, 0.3) << "the hand swaps 8 s after the glow";
    EXPECT_TRUE(has(heard(), "vo_ss2_tutorial5"));

    ASSERT_TRUE(waitForFloor());
    EXPECT_DOUBLE_EQ(stage()->nodeGame->building()->y(), 4608);
    std::vector<std::string> kinds;
    for (const auto& entry : stage()->dataRoundsArray) {
        kinds.emplace_back(grid::kindOf(entry.shape->id()));
    }
    std::ranges::sort(kinds);
    EXPECT_EQ(kinds, (std::vector<std::string>{"circle", "square", "triangle"}));
    shot("building-floor1");
    heard();

    // A drop that lies over two windows goes to the first of them.
    const auto a = game().floor().centre(4);
    const auto w1 = game().floor().centre(1);
    const auto w2 = game().floor().centre(2);
    const float x = (w1.x + w2.x) / 2 - 60;
    const std::string moved = game().floor().cell(4)->id();
    stroke(a.x, a.y, x, w1.y, 6, 0.02);
    run("wait 0.6");
    EXPECT_EQ(game().floor().cell(1)->id(), moved) << "the drop over windows 1 and 2 goes to 1";

    playToTheStreet();
    payoffToSelection();
}

TEST_F(BuildingPlay, SpanishSkippedTutorialThenEveryRowLineAndPopAndLevelTwoToTheStreet)
{
    start("es");
    pick(2);
    ASSERT_TRUE(waitFor([] { return stage()->commonLayout->skip_top_left()->visible(); }, 20));
    tapNode(*stage()->commonLayout->skip_top_left());
    ASSERT_TRUE(waitForFloor());
    EXPECT_FALSE(has(heard(), "vo_ss2_tutorial5")) << "a skipped tutorial has no closing line";

    // The rows' lines: the first sorted row says so, the second nothing, the third ends the round.
    sortFloor();
    const double sorted = now() - 0.4;  // the check runs 0.2 s after the last drop's 0.6 s wait
    const auto lines = heard();
    EXPECT_EQ(std::ranges::count(lines, "vo_ss4_rowlin"), 1);
    EXPECT_EQ(std::ranges::count(lines, "sfx_completerow"), 3);
    EXPECT_TRUE(has(lines, "vo_ss4_roundfin1") || has(lines, "vo_ss4_roundfin2"));
    ASSERT_TRUE(waitFor([] { return stage()->nodeGame->characters_in_window()->drakko_in_window()->visible(); }, 3));
    EXPECT_NEAR(now() - sorted, 2, 0.15) << "the friends cheer 2 s after the third row";
    shot("building-celebration");
    ASSERT_TRUE(waitFor([] { return stage()->splashMode; }, 12));
    EXPECT_NEAR(now() - sorted, 7, 0.15) << "the bonus 7 s after the third row";
    EXPECT_TRUE(has(heard(), "vo_ss4_roundnowpop1"));
    shot("building-bonus");
    // An emptied row closes its windows 0, 1 and 2 s after its last pop.
    for (int c = 0; c < 3; ++c) {
        tapNode(*game().floor().cell(c));
    }
    const double popped = now();
    ASSERT_TRUE(waitFor([] { return stage()->cellsPopping == 1; }, 3));
    EXPECT_NEAR(now() - popped, 0, 0.15);
    ASSERT_TRUE(waitFor([] { return stage()->cellsPopping == 3; }, 3));
    EXPECT_NEAR(now() - popped, 2, 0.15);
    shot("building-closing");
    for (int c = 3; c < grid::kCells; ++c) {
        tapNode(*game().floor().cell(c));
    }
    ASSERT_TRUE(waitFor([] { return stage()->round == 2; }, 10));
    shot("building-floor-change");
    // The rest of the level.
    for (unsigned floor = 2; floor <= Game::NUM_ROUNDS; ++floor) {
        ASSERT_TRUE(waitForFloor()) << "floor " << floor;
        sortFloor();
        ASSERT_TRUE(waitFor([] { return stage()->splashMode; }, 12));
        popAll();
        ASSERT_TRUE(waitFor([floor] { return stage()->round > floor; }, 12));
    }
    payoffToSelection();
}

TEST_F(BuildingPlay, ThirdSelectionHasNoTutorialAndAnIdleFloorGetsAlternatingHintsThatExchangeNothing)
{
    start();
    // Two selections with their tutorials, left by back; the second ends by the child's swap.
    for (int i = 0; i < 2; ++i) {
        pick(1);
        ASSERT_NE(stage()->tutorial, Game::TUTORIAL_NONE);
        if (i == 1) {
            ASSERT_TRUE(waitFor([] { return stage()->tutorial == Game::TUTORIAL_3; }, 60));
            heard();
            drag(5, 8);  // the glowing rectangle onto the glowing circle's window
            EXPECT_EQ(stage()->tutorial, Game::TUTORIAL_NONE) << "the child's swap ends the tutorial";
            EXPECT_TRUE(has(heard(), "vo_ss2_tutorial5"));
        }
        ASSERT_TRUE(waitFor([] { return stage()->tutorial == Game::TUTORIAL_NONE; }, 90));
        ASSERT_TRUE(waitForFloor());
        tapNode(*stage()->commonLayout->back());
        ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 10));
        EXPECT_TRUE(game().data().audio_music_sortingshapesfiesta()->playing()) << "the selection's music again";
    }
    pick(3);
    EXPECT_EQ(stage()->tutorial, Game::TUTORIAL_NONE) << "the third selection starts without the tutorial";
    ASSERT_TRUE(waitForFloor());
    heard();
    const grid::Kinds dealt = game().floor().kinds();
    std::vector<std::string> ids;
    std::vector<double> times;
    const double start = now();
    ASSERT_TRUE(waitFor(
        [&] {
            std::vector<double> t;
            const auto more = heard(&t);
            ids.insert(ids.end(), more.begin(), more.end());
            times.insert(times.end(), t.begin(), t.end());
            return std::ranges::count(ids, "vo_ss5_idle2") == 1;
        },
        40));
    const auto first = std::ranges::find(ids, "vo_ss5_idle1");
    ASSERT_NE(first, ids.end());
    EXPECT_NEAR(times.at(static_cast<std::size_t>(first - ids.begin())) - start, 10, 0.2)
        << "the hint comes 10 s after the deal";
    // The second line is shorter than the hand's move: the grid waits for both.
    ASSERT_TRUE(waitFor([] { return !game().data().audio_vo_ss5_idle2()->playing(); }, 10));
    EXPECT_TRUE(game().tutorial().hinting()) << "the hand still moves after the line";
    shot("building-idle-hint");
    EXPECT_FALSE(stage()->nodeGame->touchable()) << "the grid waits while a hint shows";
    EXPECT_FALSE(stage()->commonLayout->touchable());
    ASSERT_TRUE(waitFor([] { return !game().tutorial().hinting(); }, 10));
    EXPECT_TRUE(stage()->nodeGame->touchable()) << "both the line and the hand are over: touch comes back";
    const grid::Kinds after = game().floor().kinds();
    EXPECT_EQ(after.cells, dealt.cells) << "a hint exchanges no shapes";
    for (int c = 0; c < grid::kCells; ++c) {
        EXPECT_EQ(game().floor().cell(c)->alpha(), 1);
        const auto at = game().floor().centre(c);
        EXPECT_NEAR(game().floor().cell(c)->x(), at.x, 0.5);
    }

    // Help as the floor ends: the wait that its line's end starts runs out in the bonus, where
    // there is nothing to show, and leaves the grid and the buttons as they were.
    sortFloor();
    heard();
    tapNode(*stage()->commonLayout->help());
    ASSERT_TRUE(waitFor([] { return stage()->nodeGame->touchable() && stage()->commonLayout->touchable(); }, 10));
    ASSERT_TRUE(waitFor([] { return stage()->splashMode; }, 12));
    run("wait 8");
    EXPECT_FALSE(has(heard(), "vo_ss5_idle1")) << "no hint without a floor in play";
    EXPECT_TRUE(stage()->commonLayout->touchable());
    EXPECT_TRUE(stage()->splashMode);
    // The help lines alternate through the visit, as the idle lines do.
    EXPECT_EQ(game().tutorial().nextHelp(), 1u);
    EXPECT_EQ(game().tutorial().nextIdle(), 0u) << "two idle lines so far";

    // Back during the bonus, then a new game: its first bonus ends only with nine closings.
    tapNode(*game().floor().cell(0));
    tapNode(*game().floor().cell(1));
    tapNode(*game().floor().cell(2));
    run("wait 1.5");
    tapNode(*stage()->commonLayout->back());
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 10));
    pick(1);
    ASSERT_TRUE(waitForFloor());
    sortFloor();
    ASSERT_TRUE(waitFor([] { return stage()->splashMode; }, 12));
    ASSERT_TRUE(waitFor([] { return stage()->cellsPopping == 9 || stage()->round == 2; }, 12));
    EXPECT_EQ(stage()->round, 1u) << "the floor ends 2 s after the ninth closing, not before";
    ASSERT_TRUE(waitFor([] { return stage()->round == 2; }, 5));

    // Home from the selection leads to the unit menu.
    tapNode(*stage()->commonLayout->back());
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 10));
    ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20));
    tapNode(*current()->getNodeByTag("common_home"));  // above the selection
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) == nullptr; }, 10));
}

TEST_F(BuildingPlay, SpanishLevelThreeAtNightWithoutTheTutorialIsPlayedToTheStreet)
{
    units::shared::game::RunRecord::of(8, "building").counter = 2;  // two selections already this run
    start("es");
    pick(3);
    EXPECT_EQ(stage()->tutorial, Game::TUTORIAL_NONE);
    EXPECT_TRUE(stage()->nodeGame->building()->night()->visible());
    EXPECT_TRUE(stage()->nodeGame->sky()->sky_night_background()->visible());
    ASSERT_TRUE(waitForFloor());
    shot("building-night-floor1");
    playToTheStreet();
    payoffToSelection();
}

}  // namespace
