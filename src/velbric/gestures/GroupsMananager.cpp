/*
 * Finds out which groups of points a finger has gone round. start() clears the state and feeds in
 * the first position, and update() passes every further one to the loop of each point. A group is
 * marked once all its loops are closed at the same moment, and the mark stays until reset().
 */
#include "velbric/gestures/GroupsMananager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velbric::gestures::circles {

void GroupsMananager::registerGroups(const CircleGroup& group)
{
    // The three vectors share one index and must grow together. The group is copied, so points
    // added to the caller's group later are not followed.
    _groups.push_back(group);
    _loops.emplace_back(group.points().size());
    _circled.push_back(false);
}

void GroupsMananager::reset()
{
    for (auto& loops : _loops) {
        for (auto& loop : loops) {
            loop = {};
        }
    }
    std::fill(_circled.begin(), _circled.end(), false);
}

void GroupsMananager::start(double x, double y)
{
    reset();
    update(x, y);
}

void GroupsMananager::follow(const CirclePoint& point, Loop& loop, double x, double y) const
{
    const double dx = x - point.x;
    const double dy = y - point.y;
    const double distance = std::hypot(dx, dy);
    if (distance > point.size) {
        loop = {};  // Too far off: this is no loop round the point.
        return;
    }
    if (distance < point.size * kCentreShare) {
        // Only the angle is forgotten, not the turn so far; the next position outside the centre
        // sets a new angle and adds no jump.
        loop.angle.reset();
        return;
    }
    const double angle = std::atan2(dy, dx);
    if (loop.angle) {
        // The angle jumps where pi meets -pi, so the step is brought back to the short way round:
        // from 3.0 to -3.0 gives -6.0, which becomes about 0.28.
        double step = angle - *loop.angle;
        if (step > std::numbers::pi) {
            step -= 2 * std::numbers::pi;
        } else if (step <= -std::numbers::pi) {
            step += 2 * std::numbers::pi;
        }
        loop.turned += step;
    }
    loop.angle = angle;
}

bool GroupsMananager::closed(const Loop& loop) const
{
    // The sign is dropped, so either direction counts; the limit is about 5.03 radians, or 288
    // degrees.
    return std::abs(loop.turned) >= kTurnShare * 2 * std::numbers::pi;
}

void GroupsMananager::update(double x, double y)
{
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        const auto& points = _groups[g].points();
        // A group without points can never count as circled.
        bool all = !points.empty();
        for (std::size_t p = 0; p < points.size(); ++p) {
            follow(points[p], _loops[g][p], x, y);
            all = all && closed(_loops[g][p]);
        }
        if (all) {
            _circled[g] = true;
        }
    }
}

std::vector<const CircleGroup*> GroupsMananager::circled() const
{
    std::vector<const CircleGroup*> out;
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        if (_circled[g]) {
            // The pointers go into _groups, so a later registerGroups() may invalidate them.
            out.push_back(&_groups[g]);
        }
    }
    return out;
}

}  // namespace velbric::gestures::circles
