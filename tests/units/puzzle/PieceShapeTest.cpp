#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/Bitmap.h"
#include "units/unit7/puzzle/PieceCutter.h"
#include "units/unit7/puzzle/PieceShape.h"

namespace {

using units::unit7::puzzle::Grid;
using units::unit7::puzzle::Outline;
using units::unit7::puzzle::PieceCutter;
using units::unit7::puzzle::pieceOutline;
using units::unit7::puzzle::Tabs;
using velbric::display::Point;

/// Tabs drawn from a fixed run of numbers, so that both ways come up.
Tabs tabsOf(const Grid& grid)
{
    int n = 0;
    return Tabs(grid, [&n] { return (n++ % 3) / 3.0 + 0.1; });
}

/// Every point of an outline: its start, then each step's control (a curve's) and end.
std::vector<Point> allPoints(const Outline& o)
{
    std::vector<Point> points{o.start};
    for (const auto& s : o.steps) {
        if (s.curve) {
            points.push_back(s.control);
        }
        points.push_back(s.end);
    }
    return points;
}

/// Points along the outline itself: each step's end and, on a curve, eight points between.
std::vector<Point> curvePoints(const Outline& o)
{
    std::vector<Point> points{o.start};
    Point from = o.start;
    for (const auto& s : o.steps) {
        for (int i = 1; s.curve && i < 8; ++i) {
            const float t = static_cast<float>(i) / 8;
            const float u = 1 - t;
            points.push_back({u * u * from.x + 2 * u * t * s.control.x + t * t * s.end.x,
                              u * u * from.y + 2 * u * t * s.control.y + t * t * s.end.y});
        }
        points.push_back(s.end);
        from = s.end;
    }
    return points;
}

constexpr Grid kGrids[] = {{.columns = 3, .rows = 2}, {.columns = 4, .rows = 3}, {.columns = 6, .rows = 4}};

TEST(PieceShape, BorderSidesAreStraightAndEveryKnobStaysInsideItsPiecesWindow)
{
    for (const Grid& grid : kGrids) {
        const Tabs tabs = tabsOf(grid);
        for (int row = 0; row < grid.rows; ++row) {
            for (int col = 0; col < grid.columns; ++col) {
                const Outline o = pieceOutline(grid, tabs, col, row);
                for (const Point& p : curvePoints(o)) {
                    EXPECT_GE(p.x, 0.17 * grid.m1());  // A knob reaches 0.825 of the margin's unit.
                    EXPECT_LE(p.x, 4.83 * grid.m1());
                    EXPECT_GE(p.y, 0.17 * grid.m2());
                    EXPECT_LE(p.y, 4.83 * grid.m2());
                }
                // A border side is a single straight step: the outline has 4 steps for a piece
                // with no tabs and 7 more for each tab.
                const int sides = (row > 0) + (row < grid.rows - 1) + (col > 0) + (col < grid.columns - 1);
                EXPECT_EQ(o.steps.size(), static_cast<std::size_t>(4 + 6 * sides)) << col << "," << row;
                EXPECT_NEAR(o.start.x, grid.m1(), 1e-3);
                EXPECT_NEAR(o.start.y, grid.m2(), 1e-3);
            }
        }
    }
}

TEST(PieceShape, TwoNeighboursShareOneSideSoOneHasTheKnobAndTheOtherTheSocket)
{
    const Grid grid{.columns = 4, .rows = 3};
    const Tabs tabs = tabsOf(grid);
    int knobsRight = 0;
    int knobsLeft = 0;
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col + 1 < grid.columns; ++col) {
            ASSERT_EQ(tabs.right(col, row), tabs.left(col + 1, row));
            ASSERT_NE(tabs.right(col, row), 0);
            (tabs.right(col, row) > 0 ? knobsRight : knobsLeft)++;
            // The right side of the left piece, moved one cell on, is the left side of the right
            // one: the right side follows the top (one point when straight, twelve with a tab),
            // and the left side, walked backwards, ends the outline.
            const auto a = allPoints(pieceOutline(grid, tabs, col, row));
            const auto b = allPoints(pieceOutline(grid, tabs, col + 1, row));
            const std::ptrdiff_t rightStart = row > 0 ? 12 : 1;
            std::vector<Point> right(a.begin() + rightStart, a.begin() + rightStart + 12);
            std::vector<Point> left(b.end() - 12, b.end());
            std::ranges::reverse(left);
            for (std::size_t i = 0; i < right.size(); ++i) {
                EXPECT_NEAR(right[i].x - 3 * grid.m1(), left[i].x, 1e-3);
                EXPECT_NEAR(right[i].y, left[i].y, 1e-3);
            }
        }
    }
    EXPECT_GT(knobsRight, 0);
    EXPECT_GT(knobsLeft, 0);
}

TEST(PieceCutter, PiecesHaveTheirWindowsSizeShowThePictureInsideTheOutlineAndNothingFarOutside)
{
    render::Bitmap picture(Grid::kWidth, Grid::kHeight, 0xFF336699);
    struct Case {
        Grid grid;
        int width;
        int height;
    };
    for (const Case& c : {Case{{3, 2}, 333, 375}, Case{{4, 3}, 250, 250}, Case{{6, 4}, 166, 187}}) {
        const Tabs tabs = tabsOf(c.grid);
        const auto piece = PieceCutter::piece(picture, c.grid, tabs, 1, 1);
        ASSERT_EQ(piece->width(), c.width);
        ASSERT_EQ(piece->height(), c.height);
        // The middle is the picture's own colour; the window's corners are clear.
        EXPECT_EQ(piece->getPixel32(c.width / 2, c.height / 2), 0xFF336699U);
        EXPECT_EQ(piece->getPixel32(1, 1) >> 24, 0U);
        EXPECT_EQ(piece->getPixel32(c.width - 2, c.height - 2) >> 24, 0U);
        // Just outside the cell's straight part the rim shows: the glows, not the picture.
        const int rimX = static_cast<int>(c.grid.m1() * 1.3);
        const int rimY = static_cast<int>(c.grid.m2()) - 2;
        EXPECT_GT(piece->getPixel32(rimX, rimY) >> 24, 0U);
        EXPECT_NE(piece->getPixel32(rimX, rimY), 0xFF336699U);
    }
}

TEST(PieceCutter, TheBoxBlurSpreadsAPointEvenlyAndKeepsItsWeight)
{
    std::vector<float> plane(21 * 21, 0);
    plane[10 * 21 + 10] = 1;
    units::unit7::puzzle::boxBlur(plane, 21, 21, 2);
    float sum = 0;
    for (float v : plane) {
        sum += v;
    }
    EXPECT_NEAR(sum, 1, 1e-4);
    EXPECT_NEAR(plane[10 * 21 + 9], plane[10 * 21 + 11], 1e-6);
    EXPECT_NEAR(plane[9 * 21 + 10], plane[11 * 21 + 10], 1e-6);
    EXPECT_GT(plane[10 * 21 + 10], plane[10 * 21 + 12]);
    EXPECT_NEAR(plane[10 * 21 + 14], 0, 1e-6) << "three passes of one pixel each way reach three pixels";
}

}  // namespace
