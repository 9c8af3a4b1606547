#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

/// Turns planar 4:2:0 pictures into opaque RGBA rows on the CPU, with the colours a GPU gets from
/// the planes: the BT.601 or BT.709 matrix, limited or full range, and U and V blended between
/// their neighbours as a bilinear sampler does (each sits between four pixels), held at the
/// picture's edges. Used where drawing is done in software, so that every frame shown is not
/// converted again per pixel. One per decoding thread: it keeps its tables and one row between
/// pictures.
class PictureConverter {
public:
    struct Planes {
        std::array<const std::uint8_t*, 3> data{};
        std::array<int, 3> strides{};  ///< Bytes from one row to the next, per plane.
    };

    /// Writes `width` x `height` RGBA pixels, rows tightly packed, into `rgba`, which must hold
    /// `width * height * 4` bytes. U and V are ((width + 1) / 2) x ((height + 1) / 2).
    void convert(const Planes& planes, int width, int height, bool bt709, bool fullRange, std::uint8_t* rgba);

private:
    void prepare(bool bt709, bool fullRange);

    // The colour terms in fixed point (1/16384ths of a level): light by Y, and each colour's
    // share of U and V, which come blended at 16 times their value (the four weights of a blend
    // add up to 16).
    std::int32_t _lightScale = 0, _lightOffset = 0;
    std::int32_t _redByV = 0, _greenByU = 0, _greenByV = 0, _blueByU = 0;
    bool _prepared = false;
    bool _bt709 = false;
    bool _fullRange = false;
    std::vector<std::uint16_t> _rowU, _rowV;     // U and V blended between two chroma rows.
    std::vector<std::int16_t> _pixelU, _pixelV;  // Then between columns, one a pixel, less 128.
};

}  // namespace platform
