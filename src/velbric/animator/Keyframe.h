#pragma once

#include <cstdint>
#include <string>

namespace velbric::animator {

/// One key of an animated property: a time on the animator's clock, the value there, the curve
/// of the segment that ends at this key, and the slopes with which a smooth segment arrives and
/// leaves. A value record, kept by its property in one contiguous list.
class Keyframe {
public:
    static constexpr std::int32_t CONSTANT = 0;
    static constexpr std::int32_t LINEAR = 1;
    static constexpr std::int32_t SMOOTH = 2;
    /// A tangent to be computed from the neighbouring keys when the animator starts.
    static constexpr double TANGENT_AUTO = -2147483648.0;

    /// Throws `base::ArgumentError` for a negative time or an unknown interpolation.
    Keyframe(double time, double value, std::int32_t interpolation = SMOOTH, double tangentIn = TANGENT_AUTO,
             double tangentOut = TANGENT_AUTO);

    [[nodiscard]] double time() const noexcept { return _time; }
    [[nodiscard]] double value() const noexcept { return _value; }
    [[nodiscard]] std::int32_t interpolation() const noexcept { return _interpolation; }
    [[nodiscard]] double tangentIn() const noexcept { return _tangentIn; }
    [[nodiscard]] double tangentOut() const noexcept { return _tangentOut; }

    /// "Keyframe{_time=..,_value=..,_interpolation=..,_tangentIn=..,_tangentOut=..}".
    [[nodiscard]] std::string toString() const;

private:
    friend class Property;  // Fills in automatic tangents.

    double _time;
    double _value;
    std::int32_t _interpolation;
    double _tangentIn;
    double _tangentOut;
};

}  // namespace velbric::animator
