#include "units/unit9/activity/Pages.h"

#include <algorithm>
#include <cmath>

namespace units::unit9::activity {

double Pages::clamp(double x)
{
    return std::clamp(x, kLast, 0.0);
}

int Pages::settle(double from, double to)
{
    // The index counts down from 0 as the strip moves left: floor for a drag to the left, ceil
    // for one to the right, one page back when the drag is short.
    if (from == to) {
        return std::clamp(static_cast<int>(std::lround(-to / kWidth)), 0, kCount - 1);  // no drag: where it stands
    }
    const bool short_ = std::abs(from - to) < kTurn;
    double index = 0;
    if (from > to) {
        index = std::floor(to / kWidth) + (short_ ? 1 : 0);
    } else {
        index = std::ceil(to / kWidth) - (short_ ? 1 : 0);
    }
    return std::clamp(static_cast<int>(-index), 0, kCount - 1);
}

}  // namespace units::unit9::activity
