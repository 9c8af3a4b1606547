#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/PictureConverter.h"

namespace platform {

/// Finds where a video's picture differs from the one before it, in bands of rows, so that only
/// those rows are converted into the texture again. Compares the planes (a third of the bytes of
/// RGBA) and knows how far a plane's row reaches in the converted picture: a chroma row colours
/// the two pixel rows it covers and, blended, the one above and below them. One per decoding
/// thread, beside its `PictureConverter`; it keeps a copy of the last picture's planes.
class PictureChanges {
public:
    /// Rows of a band.
    static constexpr int kBandRows = 16;
    [[nodiscard]] static int bandCount(int height) noexcept { return (height + kBandRows - 1) / kBandRows; }

    /// Compares the picture with the last one given and keeps it for the next. `bands` gets one
    /// flag a band (1: some pixel of it differs), or is emptied when the picture follows none
    /// to compare with: the first, the first after `forget`, or one of another size or colours.
    void compare(const PictureConverter::Planes& planes, int width, int height, bool bt709, bool fullRange,
                 std::vector<std::uint8_t>& bands);
    /// The next picture is compared with nothing (a seek).
    void forget() noexcept { _known = false; }

private:
    std::array<std::vector<std::uint8_t>, 3> _last;  // Rows tightly packed.
    std::vector<std::uint8_t> _chromaChanged;        // One flag a chroma row, of the last compare.
    int _width = 0;
    int _height = 0;
    bool _bt709 = false;
    bool _fullRange = false;
    bool _known = false;
};

}  // namespace platform
