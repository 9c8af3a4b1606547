#include "units/unit7/puzzle/PieceShape.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace units::unit7::puzzle {

using velbric::display::Point;

namespace {

/// A point of a side: `a` along it, `c` off its straight line toward its tab, both in units.
struct SidePoint {
    double a = 0;
    double c = 0;
};

SidePoint mix(double wa, SidePoint pa, double wb, SidePoint pb)
{
    return {wa * pa.a + wb * pb.a, wa * pa.c + wb * pb.c};
}

/// The 13 points of a tab side, from its start corner (a = 1) to its end corner (a = 4): a straight
/// run, five quadratic curves round the knob (control, end), a straight run.
std::array<SidePoint, 13> tabPoints()
{
    std::array<SidePoint, 13> p{};
    p[0] = {1, 0};
    p[12] = {4, 0};
    p[4] = {2, 0.6};
    p[6] = {2.5, 0.9};
    p[8] = {3, 0.6};
    p[1] = mix(0.35, p[12], 0.65, p[0]);
    p[2] = mix(0.15, p[12], 0.85, p[1]);
    p[3] = mix(0.2, p[2], 0.8, p[4]);
    p[5] = mix(0.5, p[4], 0.5, p[6]);
    p[7] = mix(0.5, p[6], 0.5, p[8]);
    p[10] = mix(0.15, p[12], 0.85, p[2]);
    p[9] = mix(0.4, p[8], 0.6, p[10]);
    p[11] = mix(0.15, p[12], 0.85, p[10]);
    return p;
}

enum class Side : std::uint8_t { Top, Right, Bottom, Left };

/// A side's point in the piece's frame.
Point place(const Grid& grid, Side side, int s, SidePoint p)
{
    const double m1 = grid.m1();
    const double m2 = grid.m2();
    switch (side) {
        case Side::Top:
            return {static_cast<float>(p.a * m1), static_cast<float>(m2 - s * p.c * m2)};
        case Side::Bottom:
            return {static_cast<float>(p.a * m1), static_cast<float>(4 * m2 - s * p.c * m2)};
        case Side::Left:
            return {static_cast<float>(m1 - s * p.c * m1), static_cast<float>(p.a * m2)};
        case Side::Right:
            break;
    }
    return {static_cast<float>(4 * m1 - s * p.c * m1), static_cast<float>(p.a * m2)};
}

/// A side from its start corner to its end corner: its points, each step's control point (or
/// none for a straight step) and end.
struct SideSteps {
    Point start;
    std::vector<Outline::Step> steps;
};

SideSteps sideSteps(const Grid& grid, Side side, int s)
{
    const auto p = tabPoints();
    auto at = [&](std::size_t i) { return place(grid, side, s, p[i]); };
    if (s == 0) {
        return {at(0), {{.end = at(12)}}};
    }
    SideSteps out{at(0), {{.end = at(1)}}};
    for (std::size_t i = 2; i <= 10; i += 2) {
        out.steps.push_back({.curve = true, .control = at(i), .end = at(i + 1)});
    }
    out.steps.push_back({.end = at(12)});
    return out;
}

/// Appends `side` to `outline`, forwards or from its end back to its start.
void append(Outline& outline, const SideSteps& side, bool reversed)
{
    if (!reversed) {
        outline.steps.insert(outline.steps.end(), side.steps.begin(), side.steps.end());
        return;
    }
    for (std::size_t i = side.steps.size(); i-- > 0;) {
        const Point end = i > 0 ? side.steps[i - 1].end : side.start;
        outline.steps.push_back({.curve = side.steps[i].curve, .control = side.steps[i].control, .end = end});
    }
}

}  // namespace

Tabs::Tabs(const Grid& grid, const std::function<double()>& uniform) : _grid(grid)
{
    // Even odds: a draw of 0.1 - r / 5 below zero (r above 0.5) turns the tab the other way.
    auto way = [&] { return 0.1 - uniform() / 5 < 0 ? -1 : 1; };
    _vertical.resize(static_cast<std::size_t>(grid.rows * (grid.columns - 1)));
    for (int& s : _vertical) {
        s = way();
    }
    _horizontal.resize(static_cast<std::size_t>((grid.rows - 1) * grid.columns));
    for (int& s : _horizontal) {
        s = way();
    }
}

int Tabs::top(int col, int row) const
{
    return row > 0 ? _horizontal[static_cast<std::size_t>((row - 1) * _grid.columns + col)] : 0;
}

int Tabs::bottom(int col, int row) const
{
    return row < _grid.rows - 1 ? _horizontal[static_cast<std::size_t>(row * _grid.columns + col)] : 0;
}

int Tabs::left(int col, int row) const
{
    return col > 0 ? _vertical[static_cast<std::size_t>(row * (_grid.columns - 1) + col - 1)] : 0;
}

int Tabs::right(int col, int row) const
{
    return col < _grid.columns - 1 ? _vertical[static_cast<std::size_t>(row * (_grid.columns - 1) + col)] : 0;
}

Outline pieceOutline(const Grid& grid, const Tabs& tabs, int col, int row)
{
    const SideSteps top = sideSteps(grid, Side::Top, tabs.top(col, row));
    Outline outline{.start = top.start};
    append(outline, top, false);
    append(outline, sideSteps(grid, Side::Right, tabs.right(col, row)), false);
    // The bottom and left sides run from left to right and top to bottom: round the piece they
    // are walked backwards.
    append(outline, sideSteps(grid, Side::Bottom, tabs.bottom(col, row)), true);
    append(outline, sideSteps(grid, Side::Left, tabs.left(col, row)), true);
    return outline;
}

}  // namespace units::unit7::puzzle
