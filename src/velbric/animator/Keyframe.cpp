/*
 * Builds one key, refusing a bad time or interpolation, and prints it for logs.
 */
#include "velbric/animator/Keyframe.h"

#include <fmt/format.h>

#include "base/Error.h"

namespace velbric::animator {

Keyframe::Keyframe(double time, double value, std::int32_t interpolation, double tangentIn, double tangentOut)
    : _time(time), _value(value), _interpolation(interpolation), _tangentIn(tangentIn), _tangentOut(tangentOut)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(time >= 0)) {
        throw base::ArgumentError("Keyframe()", "time must be >=0");
    }
    // Works as a range test because the three constants are consecutive, 0 to 2.
    if (interpolation < CONSTANT || interpolation > SMOOTH) {
        throw base::ArgumentError("Keyframe()", "invalid interpolation", std::to_string(interpolation));
    }
}

std::string Keyframe::toString() const
{
    return fmt::format("Keyframe{{_time={},_value={},_interpolation={},_tangentIn={},_tangentOut={}}}", _time, _value,
                       _interpolation, _tangentIn, _tangentOut);
}

}  // namespace velbric::animator
