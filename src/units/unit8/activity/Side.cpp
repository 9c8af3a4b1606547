/*
 * Turns a side into a list of points and records which of them have been traced. The constructor
 * rasterises the outline once; each `draw` then searches the whole list, marks a stretch around
 * the nearest point and updates the share that `complete` reads. The order of the points matters,
 * because that stretch is measured by index.
 */
#include "units/unit8/activity/Side.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "velbric/assets/Animation.h"

namespace units::unit8::activity {

Side::Side(const Vertex& vertex0, const Vertex& vertex1, base::Ref<velbric::assets::Animation> animation)
    : _vertex0(vertex0), _vertex1(vertex1), _animation(std::move(animation))
{
    if (vertex0.x != vertex1.x || vertex0.y != vertex1.y) {
        _points = Util::getSidePoints(vertex0.x, vertex0.y, vertex1.x, vertex1.y);
    } else {
        _points = Util::getCircleSidePoints(vertex0.x, vertex0.y, kPointRadius);
    }
}

SidePoint Side::breakOut(double distance) const
{
    const double dx = _vertex1.x - _vertex0.x;
    const double dy = _vertex1.y - _vertex0.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0) {
        return {};
    }
    // This is the direction vector turned a quarter left as seen on screen. The square's top side
    // has dx 427 and dy 0, so a distance of 70 gives (0, -70), straight up and out of the shape.
    return {static_cast<std::int32_t>(distance * dy / length), static_cast<std::int32_t>(-distance * dx / length)};
}

void Side::reset()
{
    for (auto& point : _points) {
        point.drawed = false;
    }
    _drawedPercentage = 0;
}

const SidePoint* Side::draw(std::int32_t x, std::int32_t y, std::int32_t radius)
{
    const auto count = static_cast<std::int32_t>(_points.size());
    std::int32_t best = -1;
    std::int32_t bestDistance = Util::kOutOfReach;
    // Walking backwards with a strict comparison is what lets the later point win a tie.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const auto& point = _points[static_cast<std::size_t>(i)];
        const std::int32_t d = Util::getSquaredDistance(x, y, point.x, point.y, radius, true);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0) {
        return nullptr;
    }
    // Here `radius` counts list positions, not distance. With radius 20 and the nearest point at
    // index 0, points 0 to 20 are marked; the stretch stops at the list's ends.
    const std::int32_t from = std::max(best - radius, 0);
    const std::int32_t to = std::min(best + radius, count - 1);
    for (std::int32_t i = from; i <= to; ++i) {
        _points[static_cast<std::size_t>(i)].drawed = true;
    }
    // A share of 1 needs every point marked, and equal counts divide to exactly 1, so `complete`
    // can compare without a tolerance.
    if (_drawedPercentage < 1) {
        const auto traced = std::count_if(_points.begin(), _points.end(), [](const SidePoint& p) { return p.drawed; });
        _drawedPercentage = static_cast<double>(traced) / static_cast<double>(count);
    }
    return &_points[static_cast<std::size_t>(best)];
}

}  // namespace units::unit8::activity
