/*
 * Scales a block's absolute peak to 0..100: -0.5 gives 50, 1.2 is capped, empty gives 0.
 */
#include "platform/Microphone.h"

#include <algorithm>
#include <cmath>

namespace platform {

double Microphone::levelOf(const std::vector<float>& block)
{
    float peak = 0;
    for (float s : block) {
        peak = std::max(peak, std::abs(s));
    }
    return std::min(100.0, static_cast<double>(peak) * 100.0);
}

}  // namespace platform
