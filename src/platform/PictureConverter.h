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

    // The colour terms in 1/1024ths of a level: light by Y, and by U and V once blended (16 times
    // their value, as the four weights of a blend add up to 16).
    static constexpr int kBlendScale = 16;
    static constexpr int kBlended = 255 * kBlendScale + 1;
    std::array<std::int32_t, 256> _light{};
    std::vector<std::int32_t> _redByV, _greenByU, _greenByV, _blueByU;
    bool _prepared = false;
    bool _bt709 = false;
    bool _fullRange = false;
    std::vector<std::uint16_t> _chroma;  // One row of U and V blended between chroma rows.
};

}  // namespace platform
