/*
 * Checks how a moving map object turns a list of path cells into single steps, and how speed,
 * braking and stopping act on the way. Mover is a bare object with empty pictures and a speed of 4
 * cells a second. The tests give it a path and step it in frames of 1/60 s, by hand or with
 * walk(), which notes the cells it lands on. A path must be given before the first update, and it
 * is the updates that turn and move the object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "support/Testing.h"
#include "units/unit0/exploration/iso/IsoDynamicObject.h"
#include "velbric/core/NodeGroup.h"

namespace {

using base::make;
using units::unit0::exploration::iso::IsoDynamicObject;
using units::unit0::exploration::iso::IsoObject;
using units::unit0::exploration::iso::IsoView;
using units::unit0::exploration::iso::PathCell;

constexpr double kFrame = 1.0 / 60;

class Mover : public IsoDynamicObject {
public:
    Mover()
    {
        auto view = [] { return IsoView(1, 1, make<velbric::core::NodeGroup>()); };
        init(0, view(), view(), view(), view());
        setSpeed(4);
    }
    /// The cells it stands on, one after the other, until it stops.
    std::vector<std::pair<int, int>> walk()
    {
        std::vector<std::pair<int, int>> cells;
        // The limit of 6000 frames, 100 seconds, ends the loop for an object that keeps moving, so
        // the test fails on its cells and does not hang.
        for (int frame = 0; frame < 6000 && moving(); ++frame) {
            update(kFrame);
            // A cell counts when the position is exactly on it, not merely within it. The check
            // against the last entry keeps an object that stands there for several frames from
            // being listed twice.
            if (x() == cellX() && y() == cellY() && (cells.empty() || cells.back() != std::pair{cellX(), cellY()})) {
                cells.emplace_back(cellX(), cellY());
            }
        }
        return cells;
    }
};

using MovingTest = testing_support::EngineTest;

TEST_F(MovingTest, PathsTakeTheShorterLegFirstAndTheXLegAtEqualLengths)
{
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        std::vector<PathCell> path;
        Cells cells;  // Including the first cell, where the object is placed.
    };
    // From (3, 4) to (6, 2) the legs are 3 in x and 2 in y, so y goes first. From (0, 0) to (2, 2)
    // they are equal and x goes first. In the last case fractions are cut toward zero: 3.9 becomes
    // 3 and -0.5 becomes 0, not -1.
    const Case cases[] = {
        {{{3, 4}, {6, 2}}, {{3, 4}, {3, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {{{0, 0}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {{{3, 4}, {4, 8}, {-2, 8}},
         {{3, 4}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}, {-1, 8}, {-2, 8}}},
        {{{3.9, -0.5}, {3.2, 1.7}}, {{3, 0}, {3, 1}}},
    };
    for (const Case& c : cases) {
        Mover m;
        m.move(c.path);
        // The list starts with the cell the object is placed on, and the loop below drops a
        // repeat, so it does not matter whether walk() reports that cell again.
        Cells cells{{m.cellX(), m.cellY()}};
        for (const auto& cell : m.walk()) {
            if (cell != cells.back()) {
                cells.push_back(cell);
            }
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_FALSE(m.moving());
    }
}

TEST_F(MovingTest, RefusesCellsBeyondTheRangeAndTurnsToFaceTheWayItGoes)
{
    Mover m;
    try {
        m.move({{0, 0}, {128, 0}});
        FAIL() << "a cell beyond 127 was taken";
    } catch (const base::ArgumentError& e) {
        // The number in brackets counts from 0, so the second cell of the path is named.
        EXPECT_STREQ(e.what(), "IsoDynamicObject.move(): path format error - cell [1]");
    }
    m.move({{5, 5}, {5, 3}, {7, 3}});
    EXPECT_EQ(m.view(), IsoObject::South);  // Nothing moves before the first step.
    m.update(kFrame);
    EXPECT_EQ(m.view(), IsoObject::North);
    // The target is the end of the whole path, while the next cell is one step on: from row 5
    // toward row 3 that is 4.
    EXPECT_EQ(m.targetCellX(), 7);
    EXPECT_EQ(m.nextCellY(), 4);
    // Runs to the corner at (5, 3) exactly; the update after it starts the leg to the east and
    // turns the object.
    while (m.cellY() != 3 || m.y() != 3) {
        m.update(kFrame);
    }
    m.update(kFrame);
    EXPECT_EQ(m.view(), IsoObject::East);
    // moveTo with path finding asked does nothing; without, it starts from the whole cell.
    m.setPosition(2.5, 4);
    m.moveTo(9, 9, true);
    EXPECT_FALSE(m.moving());
    EXPECT_EQ(m.x(), 2.5);
    m.moveTo(4, 4);
    // The half cell is cut off: 2.5 becomes 2 before the walk starts.
    EXPECT_EQ(m.x(), 2);
    EXPECT_TRUE(m.moving());
}

TEST_F(MovingTest, AStepWhoseCellIsAlreadyBehindIsSkipped)
{
    Mover m;
    m.move({{20, 5}, {22, 5}});
    m.setX(20.5);
    m.update(kFrame);  // Heads for (21, 5): direction 0, reached in the next step.
    m.update(kFrame);
    // Two frames at 4 cells a second cover about 0.13 cells, too little to walk from 20.5 to 21.
    // The next cell can be 22 already because the step to 21 was passed over.
    EXPECT_EQ(m.nextCellX(), 22);
    m.update(kFrame);
    EXPECT_GT(m.x(), 20.5);
}

TEST_F(MovingTest, AVehicleSpeedsUpThenBrakesOverItsLastFourCells)
{
    Mover bus;
    bus.setVehicle(true);
    bus.move({{0, 0}, {10, 0}});
    double seconds = 0;
    double fastest = 0;
    bool braking = false;
    while (bus.moving()) {
        bus.update(kFrame);
        seconds += kFrame;
        fastest = std::max(fastest, bus.v());
        if (!braking && bus.a() < 0) {
            braking = true;  // On the way to the 7th cell.
            EXPECT_EQ(bus.nextCellX(), 7);
            // Braking belongs to the last four cells, and 10 - 4 = 6.
            EXPECT_NEAR(bus.x(), 6, 0.1);
        }
    }
    EXPECT_TRUE(braking);
    EXPECT_DOUBLE_EQ(fastest, 4);
    // At a steady 4 cells a second the ten cells would take 2.5 s; the rest goes on speeding up
    // and braking.
    EXPECT_NEAR(seconds, 4.4, 0.1);
    EXPECT_EQ(bus.x(), 10);

    // With the start's acceleration off it sets off at full speed; a path of 3 cells never brakes.
    Mover car;
    car.setVehicle(true);
    car.move({{0, 0}, {3, 0}});
    // Set after move(), so that it acts on the journey just begun.
    car.setA(0);
    car.update(kFrame);
    car.update(kFrame);
    EXPECT_DOUBLE_EQ(car.v(), 4);
    while (car.moving()) {
        car.update(kFrame);
        EXPECT_GE(car.a(), 0);
    }
}

TEST_F(MovingTest, StoppingOnTheNextCellGoesOnToItThenStops)
{
    Mover m;
    m.setSpeed(2);
    m.move({{0, 0}, {5, 0}});
    // 20 frames at 2 cells a second come to about 0.67 cells, so the object is between cells 0 and
    // 1 when told to stop.
    for (int i = 0; i < 20; ++i) {
        m.update(kFrame);
    }
    ASSERT_EQ(m.nextCellX(), 1);
    m.stop(true);
    m.walk();
    EXPECT_EQ(m.x(), 1);
    EXPECT_FALSE(m.moving());
    m.move({{0, 0}, {5, 0}});
    m.update(kFrame);
    for (int i = 0; i < 40; ++i) {
        m.update(kFrame);
    }
    // By now it has gone about 1.4 cells and is between two of them. Without the argument stop()
    // ends the walk at once and leaves x on a whole cell.
    m.stop();
    EXPECT_FALSE(m.moving());
    EXPECT_EQ(m.x(), m.cellX());
}

}  // namespace
