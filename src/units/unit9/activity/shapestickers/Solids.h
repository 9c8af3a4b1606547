#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace units::unit9::activity::shapestickers {

/// The flat stickers of the tray. A sticker's picture is `<flat>_<kind>` (`square_dots`).
enum class Flat : std::uint8_t { Circle, Square, Rectangle, Triangle, Fan };

[[nodiscard]] constexpr std::string_view nameOf(Flat flat)
{
    constexpr std::array<std::string_view, 5> kNames{"circle", "square", "rectangle", "triangle", "fan"};
    return kNames[static_cast<std::size_t>(flat)];
}

/// The kinds of stickers, top to bottom in the dock's column: the tags of its buttons.
inline constexpr std::array<std::string_view, 4> kKinds{"stars", "dots", "stripes", "animals"};

/// One face of a solid to cover: the surface number in its pictures (`<solid>_face<surface>_<kind>`
/// covered, `<solid>_glow<surface>` next) and the flat sticker that fits it.
struct Face {
    int surface = 0;
    Flat flat = Flat::Square;
};

/// What one solid offers: the stickers of its tray from left to right, its faces that the child
/// sees in the order they are covered, and where the tray's row stands in its container. A row of
/// four stands 95 units in, so that it sits in the middle of the tray as a row of five does.
struct SolidStickers {
    std::string_view tag;
    std::array<Flat, 5> row{};
    std::size_t rowSize = 0;
    std::array<Face, 3> faces{};
    std::size_t faceCount = 0;
    float rowX = 0;

    [[nodiscard]] constexpr std::size_t slotOf(Flat flat) const
    {
        for (std::size_t i = 0; i < rowSize; ++i) {
            if (row[i] == flat) {
                return i;
            }
        }
        return rowSize;
    }
};

/// Design units between the middles of two stickers of the tray, and from the row's left edge to
/// the middle of its first.
inline constexpr float kSlot = 170;
inline constexpr float kFirstSlot = 100;

using enum Flat;
inline constexpr std::array kSolids{
    SolidStickers{.tag = "cube",
                  .row = {Circle, Square, Triangle, Rectangle},
                  .rowSize = 4,
                  .faces = {Face{1, Square}, Face{3, Square}, Face{5, Square}},
                  .faceCount = 3,
                  .rowX = 95},
    SolidStickers{.tag = "cone",
                  .row = {Square, Fan, Triangle, Circle},
                  .rowSize = 4,
                  .faces = {Face{1, Fan}, Face{0, Circle}},
                  .faceCount = 2,
                  .rowX = 95},
    SolidStickers{.tag = "cylinder",
                  .row = {Square, Circle, Triangle, Rectangle, Fan},
                  .rowSize = 5,
                  .faces = {Face{1, Rectangle}, Face{2, Circle}},
                  .faceCount = 2,
                  .rowX = 0},
    SolidStickers{.tag = "prism",
                  .row = {Rectangle, Circle, Triangle, Square, Fan},
                  .rowSize = 5,
                  .faces = {Face{1, Rectangle}, Face{3, Square}, Face{5, Rectangle}},
                  .faceCount = 3,
                  .rowX = 0},
};

/// The row of the solid `tag`; throws for a solid that has no stickers.
[[nodiscard]] const SolidStickers& solidOf(std::string_view tag);

}  // namespace units::unit9::activity::shapestickers
