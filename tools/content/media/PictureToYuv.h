#pragma once

// Turns the films' drawn pictures (Cairo ARGB32, opaque) into the encoder's 4:2:0 pictures: studio-range
// BT.601 luma for every pixel, and the chroma of each 2x2 block from the mean of its four colours. A film
// changes little from one picture to the next (a backdrop, a few actors), so only the blocks that changed
// since the last picture are converted again. Owned by the video encoder, one per film.

#include <cstdint>
#include <vector>

namespace content::media {

/// One 4:2:0 picture's three planes, as the encoder lays them out.
struct YuvPlanes {
    std::uint8_t* y;
    std::uint8_t* u;
    std::uint8_t* v;
    int yStride;
    int uStride;
    int vStride;
};

class PictureToYuv {
public:
    /// Both sizes even.
    PictureToYuv(int width, int height);

    /// Converts a picture of blue-green-red-alpha bytes (`stride` bytes a row) into `out`. `out` must hold the
    /// previous call's result: only what differs from the previous picture is written again.
    void convert(const std::uint8_t* bgra, int stride, const YuvPlanes& out);

private:
    int _width;
    int _height;
    std::vector<std::uint32_t> _previous;  // the last picture, as 32-bit pixels
    bool _first = true;
};

}  // namespace content::media
