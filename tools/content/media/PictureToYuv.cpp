/*
 * Converts a picture two rows at a time and keeps a copy of the last one to find out how little
 * has to be done. For each pair of rows `convert` compares both with the copy, narrows the work to
 * one span of columns, refreshes the copy there and writes luma and chroma for that span alone.
 * The planes gather their content over the calls, so whatever is skipped must already be there
 * from the call before.
 */
#include "PictureToYuv.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

namespace content::media {

namespace {

// BT.601 in fixed point (15 fractional bits), scaled to studio range: luma 16-235, chroma 16-240.
constexpr int kShift = 15;
constexpr int kYr = 8414, kYg = 16519, kYb = 3208;
constexpr int kUr = -4857, kUg = -9535, kUb = 14392;
constexpr int kVr = 14392, kVg = -12051, kVb = -2341;
// The half added to the 16 makes the shift round to the nearest. The luma weights add up to 28141,
// so white gives (28141 * 255 + kYOffset) >> 15 = 235 and black gives 16.
constexpr int kYOffset = (16 << kShift) + (1 << (kShift - 1));
// Chroma is worked out from the sum of four pixels: two more bits.
constexpr int kCShift = kShift + 2;
// Each row of chroma weights adds up to 0, so a grey block lands on exactly 128. The 128 also
// keeps the sum above 0 before it is shifted.
constexpr int kCOffset = (128 << kCShift) + (1 << (kCShift - 1));

inline std::uint8_t luma(const std::uint8_t* p)
{
    return static_cast<std::uint8_t>((kYr * p[2] + kYg * p[1] + kYb * p[0] + kYOffset) >> kShift);
}

/// The first and one past the last pixel where row `a` and the previous picture's row `b` differ.
std::pair<int, int> changed(const std::uint8_t* a, const std::uint32_t* b, int width)
{
    auto pixel = [a](int x) {
        std::uint32_t p;
        std::memcpy(&p, a + static_cast<std::ptrdiff_t>(x) * 4, 4);  // rows need not be aligned
        return p;
    };
    int first = 0;
    while (first < width && pixel(first) == b[first]) {
        ++first;
    }
    int last = width;
    while (last > first && pixel(last - 1) == b[last - 1]) {
        --last;
    }
    return {first, last};
}

}  // namespace

PictureToYuv::PictureToYuv(int width, int height)
    : _width(width), _height(height), _previous(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
}

void PictureToYuv::convert(const std::uint8_t* bgra, int stride, const YuvPlanes& out)
{
    const auto width = static_cast<std::size_t>(_width);
    for (int row = 0; row < _height; row += 2) {
        const std::uint8_t* top = bgra + static_cast<std::ptrdiff_t>(row) * stride;
        // The second row of the pair is read without a check, which is why the height must be
        // even.
        const std::uint8_t* bottom = top + stride;
        std::uint32_t* before = _previous.data() + static_cast<std::size_t>(row) * width;
        int from = 0, to = _width;
        if (!_first) {
            bool topSame = std::memcmp(top, before, width * 4) == 0;
            bool bottomSame = std::memcmp(bottom, before + width, width * 4) == 0;
            if (topSame && bottomSame) {
                continue;
            }
            // An empty span to start with; the min and max below widen it to cover the changes of
            // both rows.
            from = _width, to = 0;
            for (auto [pixels, previous, same] :
                 {std::tuple{top, before, topSame}, {bottom, before + width, bottomSame}}) {
                if (!same) {
                    auto [first, last] = changed(pixels, previous, _width);
                    from = std::min(from, first);
                    to = std::max(to, last);
                }
            }
            // Changes in pixels 5 to 8 give from = 5 and to = 9, which become 4 and 10: three
            // whole blocks.
            from &= ~1;  // whole 2x2 blocks
            to = std::min(_width, (to + 1) & ~1);
        }
        // The copy is refreshed only now, since `changed` had to read the old pixels.
        std::memcpy(before + from, top + static_cast<std::ptrdiff_t>(from) * 4,
                    static_cast<std::size_t>(to - from) * 4);
        std::memcpy(before + width + static_cast<std::size_t>(from), bottom + static_cast<std::ptrdiff_t>(from) * 4,
                    static_cast<std::size_t>(to - from) * 4);
        std::uint8_t* yTop = out.y + static_cast<std::ptrdiff_t>(row) * out.yStride;
        std::uint8_t* yBottom = yTop + out.yStride;
        std::uint8_t* u = out.u + static_cast<std::ptrdiff_t>(row / 2) * out.uStride;
        std::uint8_t* v = out.v + static_cast<std::ptrdiff_t>(row / 2) * out.vStride;
        for (int x = from; x < to; x += 2) {
            const std::uint8_t* a = top + static_cast<std::ptrdiff_t>(x) * 4;
            const std::uint8_t* b = bottom + static_cast<std::ptrdiff_t>(x) * 4;
            yTop[x] = luma(a);
            yTop[x + 1] = luma(a + 4);
            yBottom[x] = luma(b);
            yBottom[x + 1] = luma(b + 4);
            const int blue = a[0] + a[4] + b[0] + b[4];
            const int green = a[1] + a[5] + b[1] + b[5];
            const int red = a[2] + a[6] + b[2] + b[6];
            u[x / 2] = static_cast<std::uint8_t>((kUr * red + kUg * green + kUb * blue + kCOffset) >> kCShift);
            v[x / 2] = static_cast<std::uint8_t>((kVr * red + kVg * green + kVb * blue + kCOffset) >> kCShift);
        }
    }
    _first = false;
}

}  // namespace content::media
