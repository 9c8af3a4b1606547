#pragma once

#include <functional>
#include <vector>

#include "velbric/display/Geometry.h"

namespace units::unit7::puzzle {

/// How a room picture of 600 x 450 is cut: `columns` x `rows` cells, each piece the cell with a
/// margin of one unit round it for its knobs. A unit is a third of a cell (`m1` across, `m2` down),
/// so a piece's picture is 5 x 5 units and its cell spans units 1 to 4 of it.
struct Grid {
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 450;

    int columns = 3;
    int rows = 2;

    [[nodiscard]] double m1() const { return kWidth / (3.0 * columns); }
    [[nodiscard]] double m2() const { return kHeight / (3.0 * rows); }
    /// The piece's picture in whole pixels (fractions dropped).
    [[nodiscard]] int pieceWidth() const { return static_cast<int>(5 * m1()); }
    [[nodiscard]] int pieceHeight() const { return static_cast<int>(5 * m2()); }
    [[nodiscard]] int count() const { return columns * rows; }
};

/// Which way the tab of every side that two pieces share bulges: +1 to the left (a vertical side)
/// or upward (a horizontal one), -1 to the right or downward. The two pieces of a side read the
/// same value, so one gets the knob and the other the socket. Border sides have none (0).
class Tabs {
public:
    /// Draws each inner side's way with even odds from `uniform`, a number in [0, 1).
    Tabs(const Grid& grid, const std::function<double()>& uniform);

    [[nodiscard]] int top(int col, int row) const;
    [[nodiscard]] int bottom(int col, int row) const;
    [[nodiscard]] int left(int col, int row) const;
    [[nodiscard]] int right(int col, int row) const;

private:
    Grid _grid;
    std::vector<int> _vertical;    // Between column c and c + 1 of a row: row * (columns - 1) + c.
    std::vector<int> _horizontal;  // Between row r and r + 1 of a column: r * columns + c.
};

/// A piece's outline in the frame of its picture (origin at the top-left corner): a start point
/// and straight or quadratic steps, round the piece clockwise from the cell's top-left corner.
struct Outline {
    struct Step {
        bool curve = false;
        velbric::display::Point control;  ///< only for a curve
        velbric::display::Point end;
    };
    velbric::display::Point start;
    std::vector<Step> steps;
};

/// The outline of the piece at `col`, `row`.
[[nodiscard]] Outline pieceOutline(const Grid& grid, const Tabs& tabs, int col, int row);

}  // namespace units::unit7::puzzle
