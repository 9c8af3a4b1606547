#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/PictureConverter.h"

namespace platform {

/// Finds where a video's picture differs from the one before it, in cells of `kBandRows` rows by
/// `kCellPixels` columns, so that only those parts are sent to the texture again. Compares the
/// planes (a third of the bytes of RGBA) and knows how far a plane's sample reaches in the
/// converted picture: a chroma sample colours the two by two pixels it covers and, blended, one
/// pixel more on every side. One per decoding thread, beside its `PictureConverter`; it keeps a
/// copy of the last picture's planes.
class PictureChanges {
public:
    /// Rows of a band.
    static constexpr int kBandRows = 16;
    /// Pixels of a cell's row: each band is cut in columns this wide (the last may be narrower).
    static constexpr int kCellPixels = 64;
    [[nodiscard]] static int bandCount(int height) noexcept { return (height + kBandRows - 1) / kBandRows; }
    [[nodiscard]] static int columnCount(int width) noexcept { return (width + kCellPixels - 1) / kCellPixels; }
    /// Flags of a picture's cells: band by band, each band's columns from the left.
    [[nodiscard]] static std::size_t cellCount(int width, int height) noexcept
    {
        return width > 0 && height > 0
                   ? static_cast<std::size_t>(bandCount(height)) * static_cast<std::size_t>(columnCount(width))
                   : 0;
    }

    /// Compares the picture with the last one given and keeps it for the next. `cells` gets one
    /// flag a cell (1: some pixel of it differs), or is emptied when the picture follows none
    /// to compare with: the first, or one of another size or colours.
    void compare(const PictureConverter::Planes& planes, int width, int height, bool bt709, bool fullRange,
                 std::vector<std::uint8_t>& cells);
    /// A rectangle of a picture, in pixels: [left, right) x [top, bottom).
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Area&) const = default;
    };
    /// The changed cells of a `width` x `height` picture as a few rectangles that hold them all,
    /// top to bottom: cells that touch across bands join into their bounding box, so that a moving
    /// figure is one rectangle. All of the picture when `cells` are not of its size (it follows
    /// no picture); none when nothing changed. `areas` is reused, so a steady video allocates
    /// nothing.
    static void areas(std::span<const std::uint8_t> cells, int width, int height, std::vector<Area>& areas);

private:
    std::array<std::vector<std::uint8_t>, 3> _last;  // Rows tightly packed.
    // Per chroma row and column of cells, of the last compare: `kChanged`, and whether the
    // column's first or last sample changed, which reach the pixel beside the cell.
    std::vector<std::uint8_t> _chromaChanged;
    int _width = 0;
    int _height = 0;
    bool _bt709 = false;
    bool _fullRange = false;
    bool _known = false;
};

}  // namespace platform
