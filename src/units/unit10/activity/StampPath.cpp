/*
 * Places stamps at even distances along a finger's stroke, measured along its segments rather than
 * straight from stamp to stamp. The points kept always begin with the last stamp, or the
 * touch-down, so a remainder carries over to the next move.
 */
#include "units/unit10/activity/StampPath.h"

#include <cmath>

namespace units::unit10::activity {

using velbric::display::Point;

void StampPath::begin(Point at)
{
    _points.clear();
    _points.push_back(at);
}

std::vector<Point> StampPath::moveTo(Point at, float spacing)
{
    std::vector<Point> stamps;
    if (_points.empty() || spacing <= 0) {
        return stamps;
    }
    // With spacing 10 from (0,0), a move to (25,0) gives stamps at 10 and 20 and leaves 5; a
    // further move to (32,0) gives one at 30.
    _points.push_back(at);
    while (_points.size() > 1) {
        float walked = 0;
        bool found = false;
        for (std::size_t i = 1; i < _points.size(); ++i) {
            const Point from = _points[i - 1];
            const Point to = _points[i];
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            if (walked + length >= spacing && length > 0) {
                const float t = (spacing - walked) / length;
                const Point stamp{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
                // The stamp starts the way anew: what lay before this segment's end is spent.
                _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(i));
                _points.insert(_points.begin(), stamp);
                stamps.push_back(stamp);
                found = true;
                break;
            }
            walked += length;
        }
        if (!found) {
            break;
        }
    }
    return stamps;
}

}  // namespace units::unit10::activity
