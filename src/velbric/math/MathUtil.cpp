/*
 * Clamps and wraps numbers and turns one stream of uniform reals into random integers and reals.
 * Each random draw goes through `uniform`, which uses the source that was set or else a local
 * generator.
 */
#include "velbric/math/MathUtil.h"

#include <cmath>
#include <random>

#include "platform/Device.h"

namespace velbric::math {
namespace {

platform::Random* gSource = nullptr;

double fallback()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

double MathUtil::clamp(double v, double min, double max) noexcept
{
    if (v <= min) {
        return min;
    }
    if (v >= max) {
        return max;
    }
    return v;
}

double MathUtil::wrap(double v, double min, double max) noexcept
{
    // In [0, 360), 725 first loses one whole period and becomes 365, then the loop takes it to 5.
    // Removing whole periods first keeps the loops short for distant values.
    double period = max - min;
    if (v < min) {
        // Whole periods at once, then the last step as a repetition would take it.
        v += std::floor((min - v) / period) * period;
        while (v < min) {
            v = max - (min - v);
        }
    } else if (v >= max) {
        v -= std::floor((v - max) / period) * period;
        while (v >= max) {
            v = min + (v - max);
        }
    }
    return v;
}

std::int32_t MathUtil::random(std::int32_t min, std::int32_t max)
{
    // Computed in double because the count of the full int32 range, 2^32, does not fit an int32.
    // For 1 to 6 the span is 6, and a draw of 0.99 gives 5.94, truncated to 5, so the result is 6.
    double span = static_cast<double>(max) - static_cast<double>(min) + 1;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                     static_cast<std::int64_t>(std::trunc(uniform() * span)));
}

double MathUtil::randomNumber(double min, double max)
{
    return min + (max - min) * uniform();
}

void MathUtil::setSource(platform::Random* source) noexcept
{
    gSource = source;
}

double MathUtil::uniform()
{
    double r = gSource != nullptr ? gSource->uniform() : fallback();
    // A source that returns 1 is pulled down to the largest double below it; otherwise `random`
    // could return `max + 1`.
    return r < 1 ? r : std::nextafter(1.0, 0.0);
}

}  // namespace velbric::math
