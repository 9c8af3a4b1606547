#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// What a video file holds, known once it is open.
struct VideoInfo {
    int width = 0;
    int height = 0;
    double duration = 0;  ///< Seconds; 0 when the file does not say.
    double fps = 0;
    bool hasSound = false;
};

/// How a stream hands over its pictures: planar 4:2:0 for a shader to convert, or RGBA, converted
/// on the decoding worker (where drawing is done in software, or the pixels are needed on the CPU).
enum class PictureFormat : std::uint8_t { Yuv420, Rgba };

/// One decoded picture: planar 4:2:0 (Y at full size, U and V at half size, rounded up), rows
/// tightly packed. The renderer uploads the planes as three textures and converts in its shader.
struct VideoPicture {
    int width = 0;
    int height = 0;
    double time = 0;  ///< Seconds into the file.
    std::array<std::vector<std::uint8_t>, 3> planes;
    /// How the planes map to RGB, as the stream says: the BT.709 matrix (else BT.601), and full
    /// range values (else 16..235 for Y, 16..240 for U and V).
    bool bt709 = false;
    bool fullRange = false;
    /// The picture as RGBA rows, for streams asked for RGBA (then the planes stay empty).
    std::vector<std::uint8_t> rgba;
    /// For RGBA pictures: one flag a cell of `PictureChanges` (bands of rows cut in columns), set
    /// where the picture differs from the one before it in the stream. Empty when all of it is
    /// new (the first picture, the first after a seek, planes).
    std::vector<std::uint8_t> changedCells;
    /// The bytes of its pixels, in either form.
    [[nodiscard]] std::size_t bytes() const noexcept
    {
        return rgba.size() + planes[0].size() + planes[1].size() + planes[2].size();
    }
    /// Whether the picture holds no pixels in either form.
    [[nodiscard]] bool empty() const noexcept { return planes[0].empty() && rgba.empty(); }
    [[nodiscard]] int planeWidth(int plane) const { return plane == 0 ? width : (width + 1) / 2; }
    [[nodiscard]] int planeHeight(int plane) const { return plane == 0 ? height : (height + 1) / 2; }
};

}  // namespace platform
