/*
 * Supplies the point lists that sides are traced along and the distance test that finds the
 * nearest point to a touch. Both list builders avoid repeated points, which would otherwise weigh
 * twice in a side's traced share.
 */
#include "units/unit8/activity/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <utility>

namespace units::unit8::activity {

std::vector<SidePoint> Util::getSidePoints(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    const std::int32_t dx = std::abs(x1 - x0);
    const std::int32_t dy = std::abs(y1 - y0);
    const std::int32_t sx = x0 <= x1 ? 1 : -1;
    const std::int32_t sy = y0 <= y1 ? 1 : -1;
    std::int32_t err = (dx >= dy ? dx : -dy) >> 1;  // Rounds toward minus infinity: -5 gives -3.
    std::vector<SidePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, dy)) + 1);
    for (;;) {
        points.push_back({x0, y0});
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the error from before this step, so x and y can advance together. From
        // (0, 0) to (3, 1) the error starts at 1 and the points are (0, 0), (1, 0), (2, 1), (3,
        // 1).
        const std::int32_t e = err;
        if (e > -dx) {
            err -= dy;
            x0 += sx;
        }
        if (e < dy) {
            err += dx;
            y0 += sy;
        }
    }
    return points;
}

std::vector<SidePoint> Util::getCircleSidePoints(std::int32_t cx, std::int32_t cy, std::int32_t radius)
{
    std::vector<SidePoint> points;
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (int step = 0; step < 720; ++step) {
        const double angle = step * 0.5 * std::numbers::pi / 180.0;
        const auto x = static_cast<std::int32_t>(cx + std::sin(angle) * radius);
        const auto y = static_cast<std::int32_t>(cy - std::cos(angle) * radius);
        // Neighbouring angles can truncate to the same pair, above all on small circles; the set
        // drops the repeats while the list keeps the clockwise order.
        if (seen.emplace(x, y).second) {
            points.push_back({x, y});
        }
    }
    return points;
}

std::int32_t Util::getSquaredDistance(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                      std::int32_t limit, bool circle)
{
    const std::int32_t ax = std::abs(x1 - x0);
    if (ax > limit) {
        return kOutOfReach;
    }
    const std::int32_t ay = std::abs(y1 - y0);
    if (ay > limit) {
        return kOutOfReach;
    }
    // Both differences are at most `limit` by now, so the sum is at most twice its square and fits
    // 32 bits for limits up to 32767. With limit 10, a point 8 off both ways gives 128: outside
    // the disc, yet accepted without `circle`.
    const std::int32_t d = ax * ax + ay * ay;
    if (circle && d > limit * limit) {
        return kOutOfReach;
    }
    return d;
}

}  // namespace units::unit8::activity
