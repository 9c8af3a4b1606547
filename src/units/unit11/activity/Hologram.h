#pragma once

#include <cstdint>

#include "units/unit11/activity/ActivityDataLayouts.h"

namespace units::unit11::activity {

/// The number projected above the piano: its numeral and its name, each a tinted layer over a
/// faint echo, in a beam of light. A key brings it up and holds it; 2.1 s after the last key it
/// has faded and hides. It flickers every frame while shown. Drives the layout's hologram group, which the
/// piano scene owns.
class Hologram {
public:
    /// Seconds of the hologram's alpha after a key: up by 0.2, held to 2, gone at 2.1.
    static constexpr double kRise = 0.2;
    static constexpr double kHold = 2;
    static constexpr double kGone = 2.1;
    /// The alpha of the unlit echoes.
    static constexpr float kGhostAlpha = 0.2F;
    /// The range of the flicker's alpha, [low, high).
    static constexpr double kFlickerLow = 0.7;
    static constexpr double kFlickerHigh = 1;

    /// Hidden, the beam looping, both layers tinted `color` (24-bit RGB).
    Hologram(activitydata_layouts::layout_S_main_S_hologram& group, std::uint32_t color);

    /// Shows `key` (1 to 10) and holds it up for the next 2.1 s; a key before then replaces it.
    void show(int key);
    void tint(std::uint32_t color);
    /// The frame's flicker of the numeral, the name and the beam, while shown.
    void flicker();

private:
    activitydata_layouts::layout_S_main_S_hologram& _group;
};

}  // namespace units::unit11::activity
