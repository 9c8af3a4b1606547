#pragma once

#include <cstdint>
#include <string_view>

namespace render {

/// How an object's pixels combine with what is drawn below it. `Auto` takes the parent's mode;
/// `None` replaces the pixels; `Erase` clears what is below where the object is opaque.
enum class BlendMode : std::uint8_t { Auto, None, Normal, Add, Multiply, Screen, Erase, Below };

/// The mode of a name ("auto", "none", "normal", "add", "multiply", "screen", "erase", "below");
/// unknown names give `Normal`.
[[nodiscard]] BlendMode blendModeFromName(std::string_view name) noexcept;
[[nodiscard]] std::string_view blendModeName(BlendMode mode) noexcept;

}  // namespace render
