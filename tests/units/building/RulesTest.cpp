/*
 * Checks the rules behind unit 8's building game as plain function calls, with no stage: the table
 * of rounds, the deal of the nine windows and the hint, and also the shared rule for where a
 * dragged rectangle lands. Shuffles and random picks go in as callables, so the tests script them
 * and need no seed. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "units/shared/Drag.h"
#include "units/unit8/game/Grid.h"
#include "units/unit8/game/RoundsData.h"

namespace {

using units::unit8::game::RoundsData;
namespace grid = units::unit8::game::grid;
using K = RoundsData::Kind;

TEST(BuildingRounds, TheTableHoldsItsFloorsAndNothingOutsideThem)
{
    const auto* first = RoundsData::rows(2, 1);
    const auto* last = RoundsData::rows(2, 6);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first->at(i).kind, last->at(i).kind);
        EXPECT_EQ(first->at(i).color, last->at(i).color);
    }
    const auto& turned = *RoundsData::rows(1, 4);
    EXPECT_EQ(turned[0].kind, K::Triangle);
    EXPECT_EQ(turned[0].rotation, 180);
    EXPECT_EQ(turned[1].rotation, 135);
    EXPECT_EQ(turned[2].kind, K::Rectangle);
    EXPECT_EQ(turned[2].color, RoundsData::GREEN);
    EXPECT_EQ(turned[2].rotation, 45);
    for (const auto& row : *RoundsData::rows(3, 2)) {
        EXPECT_EQ(row.color, 0x76FF25u);
    }
    // One step outside each end: rounds 7 and 0 of level 1, then levels 0 and 4.
    for (auto [level, round] : std::array<std::pair<unsigned, unsigned>, 4>{{{1, 7}, {1, 0}, {0, 1}, {4, 1}}}) {
        EXPECT_EQ(RoundsData::rows(level, round), nullptr) << level << "/" << round;
    }
    // Every floor names three kinds, so a deal can always mix its rows.
    for (unsigned level = 1; level <= 3; ++level) {
        for (unsigned round = 1; round <= 6; ++round) {
            const auto& r = *RoundsData::rows(level, round);
            EXPECT_TRUE(r[0].kind != r[1].kind && r[1].kind != r[2].kind && r[0].kind != r[2].kind);
        }
    }
}

TEST(BuildingGrid, ADealNeverStartsWithARowOfOneKind)
{
    // A shuffle that first offers sorted rows, then a rotation of them: the deal takes the second.
    int calls = 0;
    // In rows of three the second offer reads 0 1 2, 1 2 0, 2 0 1, so no row is of one kind. Two
    // calls show that the deal asks again after a refused order and stops at the first good one.
    const auto dealt = grid::deal([&calls](std::array<int, grid::kCells>& e) {
        if (++calls > 1) {
            e = {0, 1, 2, 1, 2, 0, 2, 0, 1};
        }
    });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(grid::anyRowOfOneKind(dealt));
}

TEST(BuildingGrid, TheHintMovesAMisplacedShapeToAMisplacedWindowOfItsRow)
{
    grid::Kinds k;
    k.rows = {"triangle", "circle", "square"};
    k.cells = {"triangle", "circle", "triangle", "square", "circle", "circle", "square", "triangle", "square"};
    struct Case {
        int firstPick;
        int from;
        int to;
    };
    // Out of place: window 1 (a circle), 3 (a square) and 7 (a triangle).
    for (const Case& c : {Case{0, 1, 3}, Case{1, 3, 7}, Case{2, 7, 1}}) {
        int n = 0;
        // The first pick takes one of windows 1, 3 and 7; later picks answer 0. Pick 0 takes the
        // circle in window 1; circles belong to the second row, windows 3 to 5, where window 3
        // alone is wrong, so the move is 1 to 3.
        const auto move = grid::hintMove(k, [&](int) { return n++ == 0 ? c.firstPick : 0; });
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->from, c.from);
        EXPECT_EQ(move->to, c.to);
    }
    grid::Kinds sorted;
    sorted.rows = {"a", "b", "c"};
    sorted.cells = {"a", "a", "a", "b", "b", "b", "c", "c", "c"};
    EXPECT_FALSE(grid::hintMove(sorted, [](int) { return 0; }).has_value()) << "nothing out of place: no hint";
    grid::Kinds empty;
    EXPECT_FALSE(grid::hintMove(empty, [](int) { return 0; }).has_value()) << "no floor dealt: no hint";
    EXPECT_EQ(grid::kindOf("octogon#41"), "octogon");
    EXPECT_EQ(grid::kindOf("circle"), "circle");
}

TEST(DragAreas, ADropGoesToTheFirstAreaItOverlapsAndEdgesDoNotCount)
{
    using units::shared::Drag;
    using velbric::display::Rectangle;
    const std::array<Rectangle, 3> areas{Rectangle{0, 0, 100, 100}, Rectangle{100, 0, 100, 100},
                                         Rectangle{200, 0, 100, 100}};
    // The piece spans 150 to 250 and covers 50 of both the second and the third area; the order of
    // the list decides.
    EXPECT_EQ(Drag::landsOn(Rectangle{150, 20, 100, 50}, areas), 1u) << "over two: the first";
    EXPECT_EQ(Drag::landsOn(Rectangle{300, 0, 50, 50}, areas), std::nullopt) << "a shared edge is no overlap";
    EXPECT_EQ(Drag::landsOn(Rectangle{100, 100, 50, 50}, areas), std::nullopt);
    // The right and bottom edges reach 1, so an overlap of one unit is enough.
    EXPECT_EQ(Drag::landsOn(Rectangle{-40, -40, 41, 41}, areas), 0u);
    const std::array<Rectangle, 2> gap{Rectangle{0, 0, 0, 0}, Rectangle{0, 0, 100, 100}};
    EXPECT_EQ(Drag::landsOn(Rectangle{10, 10, 10, 10}, gap), 1u) << "an empty area takes nothing";
}

}  // namespace
