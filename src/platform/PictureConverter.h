#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

/// Turns planar 4:2:0 pictures into opaque RGBA rows on the CPU, with the colours a GPU gets from
/// the planes: the BT.601 or BT.709 matrix, limited or full range, and U and V blended between
/// their neighbours as a bilinear sampler does (each sits between four pixels), held at the
/// picture's edges. Used where drawing is done in software, so that every frame shown is not
/// converted again per pixel. The work is libyuv's (SIMD rows), opened by soname the first time
/// a picture is converted, on the decoding worker, as the other media libraries are
/// (platform/SharedLibrary.h): linked, it and libjpeg cost every start more than a millisecond.
/// Its colours are those of the GPU's to within a level, but for limited-range BT.709, whose
/// blue term libyuv holds at 2 (it is 2.112): a saturated blue comes out up to 12 levels short.
/// One per decoding thread: a picture of odd width goes through buffers that it keeps.
class PictureConverter {
public:
    struct Planes {
        std::array<const std::uint8_t*, 3> data{};
        std::array<int, 3> strides{};  ///< Bytes from one row to the next, per plane.
    };

    /// Writes `width` x `height` RGBA pixels, rows tightly packed, into `rgba`, which must hold
    /// `width * height * 4` bytes. U and V are ((width + 1) / 2) x ((height + 1) / 2). Throws
    /// `MediaError` when libyuv cannot be opened.
    void convert(const Planes& planes, int width, int height, bool bt709, bool fullRange, std::uint8_t* rgba);

private:
    std::vector<std::uint8_t> _light;  // An odd width's light, one column wider.
    std::vector<std::uint8_t> _rgba;   // And its pixels, before the extra column is dropped.
};

}  // namespace platform
