/*
 * Turns a knob position into a frame number and back, holding both inside the track.
 */
#include "units/unit9/activity/unfoldit/SliderSteps.h"

#include <algorithm>
#include <cmath>

namespace units::unit9::activity::unfoldit {

std::int32_t SliderSteps::frameAt(double x) const
{
    // xOf may give a position a hair under the exact step; the 1e-9 keeps the floor from dropping
    // it to the frame before.
    const double at = std::floor(clamp(x) * last() / kTrack + 1e-9);
    return std::clamp(static_cast<std::int32_t>(at), 0, last());
}

double SliderSteps::xOf(std::int32_t frame) const
{
    return kTrack * std::clamp(frame, 0, last()) / last();
}

double SliderSteps::clamp(double x)
{
    return std::clamp(x, 0.0, kTrack);
}

}  // namespace units::unit9::activity::unfoldit
