#pragma once

#include <cstddef>
#include <cstdint>

namespace velbric::assets {

/// The three kinds of sound, as bits: operations on several kinds take a mask of them (1 to 7).
class AudioType {
public:
    AudioType() = delete;
    static constexpr std::int32_t FX = 1;
    static constexpr std::int32_t MUSIC = 2;
    static constexpr std::int32_t VOICE = 4;
    static constexpr std::int32_t ALL = FX | MUSIC | VOICE;

    /// Only 1, 2 and 4 pass, or 1 to 7 with `canBeMask`; anything else throws the argument error
    /// "Invalid AudioType: <value>".
    static void check(std::int32_t type, bool canBeMask = false);
    static constexpr bool isFx(std::int32_t type) noexcept { return (type & FX) != 0; }
    static constexpr bool isMusic(std::int32_t type) noexcept { return (type & MUSIC) != 0; }
    static constexpr bool isVoice(std::int32_t type) noexcept { return (type & VOICE) != 0; }
    /// The position of a single type in per-type tables: FX 0, MUSIC 1, VOICE 2.
    static constexpr std::size_t index(std::int32_t type) noexcept { return static_cast<std::size_t>(type >> 1); }
};

}  // namespace velbric::assets
