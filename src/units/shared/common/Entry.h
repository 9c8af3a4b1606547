#pragma once

#include <cstdint>

namespace units::shared {

/// An entry of a scene file (a picture, a sound, a film) by its position in the file's table, as
/// a table of content names it: by a constant of the scene's generated bindings
/// (`GameData::AUDIO_VO_FT_TRYAGAIN`, `StoryMakerData::ANIMATION_CHARACTER_01`), so that a name
/// the scene file lacks does not compile. The default names none.
struct Entry {
    constexpr Entry() = default;
    constexpr Entry(std::int32_t position) : index(position) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr bool empty() const { return index < 0; }
    constexpr bool operator==(const Entry&) const = default;

    std::int32_t index = -1;
};

}  // namespace units::shared
