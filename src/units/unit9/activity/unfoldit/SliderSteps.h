#pragma once

#include <cstdint>

namespace units::unit9::activity::unfoldit {

/// The slider's track and the frames of an unfolding: the knob runs from 0 (closed) to 390 (open)
/// in the slider's own space, and each of the n frames has its whole step of 390 / (n - 1).
struct SliderSteps {
    static constexpr double kTrack = 390;

    std::int32_t frames = 2;

    [[nodiscard]] std::int32_t last() const { return frames - 1; }
    /// The frame a knob at `x` shows. Counted in whole numbers first, so that the track's end is
    /// the last frame whatever the step's rounding.
    [[nodiscard]] std::int32_t frameAt(double x) const;
    /// Where the knob sits for `frame`.
    [[nodiscard]] double xOf(std::int32_t frame) const;
    [[nodiscard]] static double clamp(double x);
};

}  // namespace units::unit9::activity::unfoldit
