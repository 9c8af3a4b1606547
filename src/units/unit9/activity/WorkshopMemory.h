#pragma once

#include <string>

#include "units/shared/RunMemory.h"

namespace units::unit9::activity {

/// What the toy workshop remembers for the run: the screen that was current when an activity
/// opened from it, and the shape whose button opened it, so that a new hub comes back there;
/// and which of its tutorials have been shown. Home forgets the screen.
struct WorkshopMemory {
    /// The tag of the remembered screen ("screen1" to "screen4"); empty for none.
    std::string screen;
    /// The tag of the shape whose button opened the last activity; empty after a toy.
    std::string shape;
    bool hubToured = false;
    bool unfoldTaught = false;

    [[nodiscard]] static WorkshopMemory& get() { return shared::RunMemory::of(9).get<WorkshopMemory>(); }
};

}  // namespace units::unit9::activity
