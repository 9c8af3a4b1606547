#pragma once

#include <cstdint>
#include <string_view>

namespace render {

/// How an object's pixels combine with what is drawn below it. `Auto` takes the parent's mode;
/// `None` replaces the pixels; `Erase` clears what is below where the object is opaque. Modes
/// registered by name with their own pair of factors take the values from `kFirstRegistered` on.
enum class BlendMode : std::uint8_t { Auto, None, Normal, Add, Multiply, Screen, Erase, Below };

/// A factor of the blend equation: result = source x source factor + destination x destination
/// factor, on colours multiplied by their alpha.
enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    SourceColor,
    OneMinusSourceColor,
    DestinationColor,
    OneMinusDestinationColor,
};

struct BlendFactors {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSourceAlpha;
};

inline constexpr int kFirstRegistered = 16;

/// The mode of a name ("auto", "none", "normal", "add", "multiply", "screen", "erase", "below",
/// or a registered one); unknown names give `Normal`.
[[nodiscard]] BlendMode blendModeFromName(std::string_view name) noexcept;
[[nodiscard]] std::string_view blendModeName(BlendMode mode) noexcept;
/// The factors a mode draws with (`Auto` draws as `Normal`).
[[nodiscard]] BlendFactors blendFactors(BlendMode mode) noexcept;
/// Registers (or finds) a mode by name with its own factors, as particle definitions name them;
/// registering a name again changes its factors. At most 64 registered modes; beyond, `Normal`.
BlendMode registerBlendMode(std::string_view name, BlendFactors factors);
/// A factor by the name that particle definitions use ("one", "oneMinusSourceAlpha", ...), or by
/// its GL number (0, 1, 0x302 ...); `fallback` for anything else.
[[nodiscard]] BlendFactor blendFactorFromName(std::string_view name, BlendFactor fallback) noexcept;

}  // namespace render
