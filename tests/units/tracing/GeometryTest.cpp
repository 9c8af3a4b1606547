/*
 * Checks the arithmetic behind the tracing on plain numbers: lines and circles turned into points,
 * the finger's reach, the marks a finger leaves, and the frame the eyes take. Point lists and
 * distances come first, then a side that marks its own points, then a shape that hands one finger
 * position to its sides. Marks stay on a side until reset(), so the order of the draws inside a
 * test matters. y grows downward, so a negative y offset points up.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "units/unit8/activity/Friend.h"
#include "units/unit8/activity/Shape.h"
#include "units/unit8/activity/Side.h"
#include "units/unit8/activity/Util.h"

namespace {

using units::unit8::activity::Friend;
using units::unit8::activity::Shape;
using units::unit8::activity::ShapeKind;
using units::unit8::activity::Side;
using units::unit8::activity::SidePoint;
using units::unit8::activity::Util;
using units::unit8::activity::Vertex;

using Points = std::vector<std::pair<int, int>>;

// Drops the drawed mark and keeps the coordinates, as pairs that compare with == and that gtest
// can print when two lists differ. Order and repeats stay as they came.
Points xy(const std::vector<SidePoint>& points)
{
    Points out;
    for (const auto& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

TEST(TracingGeometry, LinesAreRasterisedWithTheFlooredErrorTermWhicheverWayRound)
{
    struct Case {
        std::array<int, 4> ends;
        Points points;
    };
    // A list holds both ends, so it has one point more than the longer of the two distances: (0,
    // 0) to (5, 2) gives 6. Equal ends give one point, not none.
    const std::vector<Case> cases{
        {{0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{5, 2, 0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // A steep line: halving -5 toward zero would put (2, 4) where (1, 4) belongs.
        {{0, 0, 2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        {{0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{7, 7, 7, 7}, {{7, 7}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xy(Util::getSidePoints(c.ends[0], c.ends[1], c.ends[2], c.ends[3])), c.points)
            << c.ends[0] << "," << c.ends[1] << " to " << c.ends[2] << "," << c.ends[3];
    }
    EXPECT_EQ(Util::getSidePoints(298, 97, 725, 97).size(), 428U);
}

TEST(TracingGeometry, ReachIsABoxTestedFirstThenOptionallyADisc)
{
    constexpr int kFar = Util::kOutOfReach;
    // The limit itself is within reach: 25 * 25 = 625. The point (18, 18) passes the box, but 18 *
    // 18 + 18 * 18 = 648 is over 625, so there the last argument decides between kOutOfReach and
    // 648.
    EXPECT_EQ(Util::getSquaredDistance(0, 0, 25, 0, 25, true), 625);
    EXPECT_EQ(Util::getSquaredDistance(0, 0, 18, 18, 25, true), kFar);
    EXPECT_EQ(Util::getSquaredDistance(0, 0, 18, 18, 25, false), 648);
    EXPECT_EQ(Util::getSquaredDistance(0, 0, 26, 0, 25, false), kFar);
    EXPECT_EQ(Util::getSquaredDistance(0, 0, -26, 0, 25, true), kFar);
    EXPECT_EQ(Util::getSquaredDistance(10, 10, 10, -16, 25, true), kFar);
}

TEST(TracingGeometry, ACircleStartsAtTheTopRunsClockwiseAndRepeatsNoPoint)
{
    const auto circle = Util::getCircleSidePoints(100, 300, 210);
    // Guards the two indexes read below: a fatal check ends the test here instead of reading past
    // a short list.
    ASSERT_GT(circle.size(), 2U);
    // The top is the centre's y less the radius, 300 - 210 = 90. The next point lying to the right
    // is what shows the clockwise turn.
    EXPECT_EQ(circle[0].x, 100);
    EXPECT_EQ(circle[0].y, 90);
    EXPECT_GT(circle[1].x, circle[0].x);
    const auto points = xy(circle);
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            ASSERT_NE(points[i], points[j]) << i << " and " << j;
        }
    }
    // Two equal vertices make a side of that circle.
    const Side dot(Vertex{.x = 100, .y = 300}, Vertex{.x = 100, .y = 300}, nullptr);
    EXPECT_EQ(xy(dot.points()), points);
}

TEST(TracingGeometry, DrawMarksAWindowAroundTheNearestPointAndTheShareOnlyGrowsUntilReset)
{
    Side side(Vertex{.x = 0, .y = 0}, Vertex{.x = 100, .y = 0}, nullptr);  // 101 points
    // Indexes come out in rising order, so front() and back() are the ends of what is marked.
    auto traced = [&] {
        std::vector<int> marked;
        for (std::size_t i = 0; i < side.points().size(); ++i) {
            if (side.points()[i].drawed) {
                marked.push_back(static_cast<int>(i));
            }
        }
        return marked;
    };

    EXPECT_EQ(side.draw(50, 26, 25), nullptr) << "farther than the radius";
    EXPECT_TRUE(traced().empty());
    EXPECT_EQ(side.drawedPercentage(), 0);

    // Near the first point the window is clipped at index 0.
    const SidePoint* near = side.draw(3, 10, 25);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->x, 3);
    EXPECT_EQ(traced().front(), 0);
    EXPECT_EQ(traced().back(), 28);
    // Point 3 is nearest, and 25 points either way would be -22 to 28; cut at 0, that leaves 29 of
    // 101. With the ends known to be 0 and 28, a count of 29 also shows that there is no gap
    // between them.
    EXPECT_DOUBLE_EQ(side.drawedPercentage(), 29.0 / 101.0);

    // Near the last point the window runs to the end; the whole side is then traced, and stays so.
    side.draw(97, -5, 25);
    // Fills the middle: the marks so far are 0 to 28 and 72 to 100, and this adds 25 to 75. Points
    // marked twice count once, or the share would pass 1.
    side.draw(50, 0, 25);
    EXPECT_TRUE(side.complete());
    EXPECT_EQ(side.drawedPercentage(), 1);
    side.draw(500, 500, 25);
    EXPECT_EQ(side.drawedPercentage(), 1);
    side.reset();
    EXPECT_EQ(side.drawedPercentage(), 0);
    EXPECT_TRUE(traced().empty());
}

TEST(TracingGeometry, OfTwoPointsEquallyNearTheLaterInTheSidesOrderWins)
{
    // The side's points are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2); (1, 0) and (2, 1) are both 1
    // from (2, 0).
    Side side(Vertex{.x = 0, .y = 0}, Vertex{.x = 4, .y = 2}, nullptr);
    const SidePoint* p = side.draw(2, 0, 25);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(2, 1));
}

TEST(TracingGeometry, EveryShapeBreaksOutAlongItsOutwardNormals)
{
    // One offset per side, in side order and in whole numbers: a slanting side of the octagon
    // gives 70 / sqrt(2) = 49.497, held as 49.
    const std::vector<std::pair<ShapeKind, Points>> table{
        {ShapeKind::Square, {{0, -70}, {70, 0}, {0, 70}, {-70, 0}}},
        {ShapeKind::Triangle, {{62, -32}, {0, 70}, {-62, -31}}},
        {ShapeKind::Rectangle, {{0, -70}, {70, 0}, {0, 70}, {-70, 0}}},
        {ShapeKind::Pentagon, {{41, -56}, {66, 21}, {0, 70}, {-66, 20}, {-41, -56}}},
        {ShapeKind::Hexagon, {{60, -34}, {60, 35}, {0, 70}, {-60, 35}, {-60, -34}, {0, -70}}},
        {ShapeKind::Octagon, {{49, -49}, {70, 0}, {49, 49}, {0, 70}, {-49, 49}, {-70, 0}, {-49, -49}, {0, -70}}},
    };
    for (const auto& [kind, offsets] : table) {
        const Shape shape(kind, nullptr);
        Points got;
        for (const auto& side : shape.sides()) {
            const SidePoint out = side.breakOut(70);
            got.emplace_back(out.x, out.y);
        }
        EXPECT_EQ(got, offsets) << static_cast<int>(kind);
    }
}

TEST(TracingGeometry, AShapeCountsOnlySidesTracedEndToEndAndAFingerAtACornerWorksOnBoth)
{
    Shape corner(ShapeKind::Square, nullptr);
    ASSERT_EQ(corner.sides().size(), 4U);
    // A finger on the top-right corner reaches the top side and the right side, in side order.
    const auto found = corner.draw(725, 97, 25);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(std::make_pair(found[0].x, found[0].y), std::make_pair(725, 97));
    EXPECT_EQ(std::make_pair(found[1].x, found[1].y), std::make_pair(725, 97));
    EXPECT_GT(corner.sides()[1].drawedPercentage(), 0);
    EXPECT_TRUE(corner.draw(512, 310, 25).empty());

    // The top side all but its last ten points: not yet counted.
    Shape square(ShapeKind::Square, nullptr);
    // The stops run from 298 in steps of 20 to 678, and each marks 25 points either way, so the
    // marks end at 703, short of the side's end at 725.
    for (int x = 298; x <= 690; x += 20) {
        square.draw(x, 97, 25);
    }
    EXPECT_LT(square.sides()[0].drawedPercentage(), 1);
    EXPECT_EQ(square.numberOfSidesCompleted(), 0);
    // From 700 the window reaches 725, the last point, so the side now counts. The shape needs all
    // four, and drawed() stays false.
    square.draw(700, 97, 25);
    EXPECT_EQ(square.numberOfSidesCompleted(), 1);
    EXPECT_FALSE(square.drawed());
    square.reset();
    EXPECT_EQ(square.sides()[0].drawedPercentage(), 0);
}

TEST(TracingGeometry, TheEyesTakeTheFrameThatFacesTheWayTheyLook)
{
    std::array<int, 360> angles{};
    // 36 frames share 360 degrees, 10 each, centred on their direction: frame 0 covers 355 to 4
    // and frame 1 covers 5 to 14. Looking right is 90 degrees, which falls in frame 9.
    Friend::fillAngles(angles, 36);
    struct Case {
        float x, y;
        int frame;
    };
    const std::vector<Case> cases{
        {512, 100, 0},   // straight up
        {900, 310, 9},   // to the right
        {512, 700, 18},  // below
        {100, 310, 27},  // to the left
    };
    for (const auto& c : cases) {
        const int d = Friend::direction(Shape::CENTER_X, Shape::CENTER_Y, c.x, c.y);
        EXPECT_EQ(angles.at(static_cast<std::size_t>(d)), c.frame) << c.x << "," << c.y;
    }
    for (int d : {355, 359, 0, 4}) {
        EXPECT_EQ(angles.at(static_cast<std::size_t>(d)), 0) << d;
    }
    EXPECT_EQ(angles.at(5), 1);
    EXPECT_EQ(angles.at(14), 1);
    EXPECT_EQ(angles.at(15), 2);
    // Directions are truncated toward zero before the turn is completed: -0.9 degrees is up, -1.1
    // is 359.
    EXPECT_EQ(Friend::direction(512, 310, 507, 0), 0);
    // 6 across and 310 up is about -1.11 degrees, cut to -1 and completed to 359; 5 across is
    // -0.92, cut to 0.
    EXPECT_EQ(Friend::direction(512, 310, 506, 0), 359);
}

}  // namespace
