/*
 * Names the bits that are combined into the argument of HostAndroidUtils::setUIVisibility. Each
 * flag but the zero one is a single bit, so flags can be joined with | and tested with &.
 */
#pragma once

#include <cstdint>

namespace velbric::extensions::fullscreen::data {

/// Android's system-UI visibility bits, under Android's names.
class HostAndroidUtilsUIFlags {
public:
    HostAndroidUtilsUIFlags() = delete;
    // Zero sets no bit, so it cannot be tested with & and adds nothing when joined to others.
    static constexpr std::int32_t SYSTEM_UI_FLAG_VISIBLE = 0;
    static constexpr std::int32_t SYSTEM_UI_FLAG_LOW_PROFILE = 1;
    static constexpr std::int32_t SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    static constexpr std::int32_t SYSTEM_UI_FLAG_FULLSCREEN = 4;
    static constexpr std::int32_t SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
    static constexpr std::int32_t SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    static constexpr std::int32_t SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    static constexpr std::int32_t SYSTEM_UI_FLAG_IMMERSIVE = 2048;
    static constexpr std::int32_t SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;
    /// What every caller passes to `setUIVisibility`: no bars, laid out over the whole screen.
    static constexpr std::int32_t IMMERSIVE = SYSTEM_UI_FLAG_HIDE_NAVIGATION | SYSTEM_UI_FLAG_FULLSCREEN |
                                              SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION | SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN |
                                              SYSTEM_UI_FLAG_IMMERSIVE_STICKY;
    // 2 + 4 + 512 + 1024 + 4096 = 5638; the build stops if a changed flag alters the sum.
    static_assert(IMMERSIVE == 5638);
};

}  // namespace velbric::extensions::fullscreen::data
