/*
 * Works out the numbers of a dock's slide, its clip and a thin button's wider hit, with no state
 * of its own.
 */
#include "units/unit2/weatherexplorer/DockMotion.h"

#include <algorithm>
#include <cmath>

namespace units::unit2::weatherexplorer {

std::array<SlideKey, 3> DockMotion::slide(bool in, float origin, float extent)
{
    if (in) {
        // With origin 100 and extent 400, coming in runs 500, 85, 100 and going out runs 100, 85,
        // 500.
        return {{{0, origin + extent}, {0.3, origin - kOvershoot, true}, {kSeconds, origin}}};
    }
    return {{{0, origin}, {0.2, origin - kOvershoot, true}, {kSeconds, origin + extent}}};
}

Box DockMotion::clip(bool horizontal, float origin, float width, float height, float at)
{
    if (horizontal) {
        return {0, 0, std::max(0.0F, origin + width - at), height + kClipMargin};
    }
    return {0, 0, width + kClipMargin, std::max(0.0F, origin + height - at)};
}

std::optional<Box> DockMotion::widerHit(const Box& button)
{
    if (button.width >= kThinButton) {
        return std::nullopt;
    }
    // A button 45 wide gives floor(7.5) = 7, so the hit reaches 7 to the left and 8 to the right.
    const float half = std::floor((kThinButton - button.width) / 2);
    return Box{button.x - half, button.y, kThinButton, std::floor(button.height)};
}

}  // namespace units::unit2::weatherexplorer
