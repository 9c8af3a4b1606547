/*
 * Scrolls the waves left with time and wraps them at one width.
 */
#include "units/unit10/game/Water.h"

#include <cmath>

namespace units::unit10::game {

void Water::update(double elapsed)
{
    auto& waves = *_node->containerwater();
    // From x = -1020, half a second adds 12 to 1020; 1032 wraps to 8, so x becomes -8.
    waves.setX(-std::fmod(-waves.x() + kSpeed * elapsed, kWidth));
}

}  // namespace units::unit10::game
