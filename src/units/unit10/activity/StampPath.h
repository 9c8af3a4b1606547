#pragma once

#include <vector>

#include "velbric/display/Geometry.h"

namespace units::unit10::activity {

/// Where a stroke's stamps fall: exactly `spacing` units apart along the finger's way, counted
/// from the touch-down, whatever the length of each move; the part of a move too short for the
/// next stamp counts towards it on the next move. Owned by the canvas, one stroke at a time.
class StampPath {
public:
    /// The finger is down at `at`: a new stroke (its first stamp is the caller's, at `at`).
    void begin(velbric::display::Point at);
    /// The finger moved to `at`; returns the stamps now due, in order (none outside a stroke,
    /// or with a spacing of 0 or less).
    std::vector<velbric::display::Point> moveTo(velbric::display::Point at, float spacing);
    /// The finger has lifted.
    void end() { _points.clear(); }
    [[nodiscard]] bool active() const { return !_points.empty(); }

private:
    /// The way since the last stamp, that stamp first.
    std::vector<velbric::display::Point> _points;
};

}  // namespace units::unit10::activity
