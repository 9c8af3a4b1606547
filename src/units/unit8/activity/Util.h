#pragma once

#include <cstdint>
#include <vector>

namespace units::unit8::activity {

/// One whole point of a side's outline, with whether a finger or the pencil has traced it.
struct SidePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool drawed = false;
};

/// The integer geometry of tracing, in design units: stateless.
class Util {
public:
    /// The value of `getSquaredDistance` for a point out of reach.
    static constexpr std::int32_t kOutOfReach = 2147483647;

    /// The whole points of the line from (x0, y0) to (x1, y1), both ends included, in that order:
    /// max(|dx|, |dy|) + 1 points, each an 8-neighbour of the one before. The error term starts at
    /// the major difference (negative for a steep line) halved by an arithmetic shift, so that the
    /// same two ends always give the same points, whichever way round they are drawn.
    [[nodiscard]] static std::vector<SidePoint> getSidePoints(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                              std::int32_t y1);
    /// Points of the circle about (cx, cy) every half degree from the top, clockwise on screen,
    /// truncated to whole units, each coordinate pair once.
    [[nodiscard]] static std::vector<SidePoint> getCircleSidePoints(std::int32_t cx, std::int32_t cy,
                                                                    std::int32_t radius);
    /// The squared distance of (x1, y1) from (x0, y0), or `kOutOfReach` when either coordinate
    /// differs by more than `limit` (tested before anything is squared) or, with `circle`, when
    /// the point lies outside the disc of radius `limit` (its rim counts as inside).
    [[nodiscard]] static std::int32_t getSquaredDistance(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                         std::int32_t y1, std::int32_t limit, bool circle);
};

}  // namespace units::unit8::activity
