/*
 * Names for Android API levels as 32-bit compile-time constants. The values rise by one from 1 to
 * 23 without a gap, so code can order two releases with a plain comparison.
 */
#pragma once

#include <cstdint>

namespace velbric::extensions::fullscreen::data {

/// Android's API levels 1 to 23, under the names of Android's own table.
class HostAndroidUtilsVersionCodes {
public:
    // No object can be made; the constants are reached through the class name alone.
    HostAndroidUtilsVersionCodes() = delete;
    static constexpr std::int32_t BASE = 1;
    static constexpr std::int32_t BASE_1_1 = 2;
    static constexpr std::int32_t CUPCAKE = 3;
    static constexpr std::int32_t DONUT = 4;
    static constexpr std::int32_t ECLAIR = 5;
    // Small updates take a level of their own too, so an equality test against ECLAIR (5) misses 6
    // and 7.
    static constexpr std::int32_t ECLAIR_0_1 = 6;
    static constexpr std::int32_t ECLAIR_MR1 = 7;
    static constexpr std::int32_t FROYO = 8;
    static constexpr std::int32_t GINGERBREAD = 9;
    static constexpr std::int32_t GINGERBREAD_MR1 = 10;
    static constexpr std::int32_t HONEYCOMB = 11;
    static constexpr std::int32_t HONEYCOMB_MR1 = 12;
    static constexpr std::int32_t HONEYCOMB_MR2 = 13;
    static constexpr std::int32_t ICE_CREAM_SANDWICH = 14;
    static constexpr std::int32_t ICE_CREAM_SANDWICH_MR1 = 15;
    static constexpr std::int32_t JELLY_BEAN = 16;
    static constexpr std::int32_t JELLY_BEAN_MR1 = 17;
    static constexpr std::int32_t JELLY_BEAN_MR2 = 18;
    static constexpr std::int32_t KITKAT = 19;
    // A test for at least KITKAT (19) also lets 20 through.
    static constexpr std::int32_t KITKAT_WATCH = 20;
    static constexpr std::int32_t LOLLIPOP = 21;
    static constexpr std::int32_t LOLLIPOP_MR1 = 22;
    static constexpr std::int32_t MARSHAMLLOW = 23;
};

}  // namespace velbric::extensions::fullscreen::data
