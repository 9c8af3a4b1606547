/*
 * Feeds made-up finger moves to a StampPath and compares the points it hands back with a table. A
 * stroke opens with begin, takes points through moveTo with a spacing, and closes with end.
 * Distance left over from one moveTo counts in the next, so the order of the points matters and
 * each case gets a path of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "units/unit10/activity/StampPath.h"

namespace {

using units::unit10::activity::StampPath;
using velbric::display::Point;

struct Case {
    const char* what;
    std::vector<std::vector<Point>> moves;  ///< each move's points, after a touch-down at (0, 0)
    std::vector<Point> stamps;              ///< every stamp due over all moves, in order
};

TEST(StampPath, StampsFallExactlyTheSpacingApartAlongTheWayWhateverTheMoves)
{
    // At a spacing of 60, the corner case walks 30 across and needs 30 of the 40 down, so its
    // stamp falls at (30, 30). Back and forth goes 40 out and 20 back, which gives (20, 0).
    const std::vector<Case> cases{
        {"one long move lays every stamp it passes, the rest waits",
         {{{250, 0}}},
         {{60, 0}, {120, 0}, {180, 0}, {240, 0}}},
        {"the 10 left over count towards the next move",
         {{{250, 0}}, {{300, 0}}},
         {{60, 0}, {120, 0}, {180, 0}, {240, 0}, {300, 0}}},
        {"short moves add up", {{{20, 0}}, {{40, 0}}, {{59, 0}}, {{61, 0}}}, {{60, 0}}},
        {"a corner is walked round, not cut", {{{30, 0}}, {{30, 40}}}, {{30, 30}}},
        {"a move shorter than the spacing lays nothing", {{{0, 59}}}, {}},
        {"a finger that stays put lays nothing", {{{0, 0}}, {{0, 0}}}, {}},
        {"back and forth counts every unit", {{{40, 0}}, {{0, 0}}}, {{20, 0}}},
    };
    for (const Case& c : cases) {
        StampPath path;
        path.begin({0, 0});
        std::vector<Point> got;
        for (const auto& move : c.moves) {
            for (const Point p : move) {
                for (const Point s : path.moveTo(p, 60)) {
                    got.push_back(s);
                }
            }
        }
        // Must be fatal: the loop below indexes both lists by the size of one.
        ASSERT_EQ(got.size(), c.stamps.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.stamps[i].x, 1e-3) << c.what << ", stamp " << i;
            EXPECT_NEAR(got[i].y, c.stamps[i].y, 1e-3) << c.what << ", stamp " << i;
        }
    }
}

TEST(StampPath, NothingIsDueOutsideAStrokeOrWithoutASpacing)
{
    StampPath path;
    EXPECT_TRUE(path.moveTo({500, 0}, 60).empty()) << "no touch-down yet";
    path.begin({0, 0});
    EXPECT_TRUE(path.moveTo({500, 0}, 0).empty()) << "the eraser has no spacing";
    path.end();
    // This point lies 400 beyond the last one, room for six stamps if the stroke were still open.
    EXPECT_TRUE(path.moveTo({900, 0}, 60).empty()) << "the finger has lifted";
}

}  // namespace
