#include "platform/PictureConverter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kShift = 14;  // Fixed point: 1 << kShift is one level.
constexpr int kBlend = 16;  // Blended U and V come at 16 times their value.

struct Coefficients {
    double rv, gu, gv, bu;
};
constexpr Coefficients kBt601{1.402, -0.344136, -0.714136, 1.772};
constexpr Coefficients kBt709{1.5748, -0.187324, -0.468124, 1.8556};

std::int32_t fixed(double value)
{
    return static_cast<std::int32_t>(std::lround(value * (1 << kShift)));
}

std::uint8_t level(std::int32_t sum)
{
    // Half a level rounds up, as a GPU rounds when it stores a colour.
    return static_cast<std::uint8_t>(std::clamp((sum + (1 << (kShift - 1))) >> kShift, 0, 255));
}

}  // namespace

void PictureConverter::prepare(bool bt709, bool fullRange)
{
    if (_prepared && _bt709 == bt709 && _fullRange == fullRange) {
        return;
    }
    _prepared = true;
    _bt709 = bt709;
    _fullRange = fullRange;
    // Limited range stretches 16..235 (Y) and 16..240 (U, V) to the full scale.
    const double colourScale = (fullRange ? 1.0 : 255.0 / 224.0) / kBlend;
    _lightScale = fixed(fullRange ? 1.0 : 255.0 / 219.0);
    _lightOffset = fullRange ? 0 : 16;
    const Coefficients& k = bt709 ? kBt709 : kBt601;
    _redByV = fixed(k.rv * colourScale);
    _greenByU = fixed(k.gu * colourScale);
    _greenByV = fixed(k.gv * colourScale);
    _blueByU = fixed(k.bu * colourScale);
}

void PictureConverter::convert(const Planes& planes, int width, int height, bool bt709, bool fullRange,
                               std::uint8_t* rgba)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    prepare(bt709, fullRange);
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const auto even = static_cast<std::size_t>(chromaWidth) * 2;
    _rowU.resize(static_cast<std::size_t>(chromaWidth));
    _rowV.resize(static_cast<std::size_t>(chromaWidth));
    _pixelU.resize(even);
    _pixelV.resize(even);
    // A chroma sample's centre lies between four pixels: pixel x sees chroma column x / 2 - 1/4,
    // so it takes 3/4 of the nearer column and 1/4 of the next one out (the same for rows).
    for (int y = 0; y < height; ++y) {
        const int near = y / 2;
        const int far = std::clamp(y % 2 == 0 ? near - 1 : near + 1, 0, chromaHeight - 1);
        const std::uint8_t* u0 = planes.data[1] + static_cast<std::ptrdiff_t>(near) * planes.strides[1];
        const std::uint8_t* u1 = planes.data[1] + static_cast<std::ptrdiff_t>(far) * planes.strides[1];
        const std::uint8_t* v0 = planes.data[2] + static_cast<std::ptrdiff_t>(near) * planes.strides[2];
        const std::uint8_t* v1 = planes.data[2] + static_cast<std::ptrdiff_t>(far) * planes.strides[2];
        std::uint16_t* rowU = _rowU.data();
        std::uint16_t* rowV = _rowV.data();
        for (int x = 0; x < chromaWidth; ++x) {  // 4 times the value.
            rowU[x] = static_cast<std::uint16_t>(3 * u0[x] + u1[x]);
            rowV[x] = static_cast<std::uint16_t>(3 * v0[x] + v1[x]);
        }
        std::int16_t* pixelU = _pixelU.data();
        std::int16_t* pixelV = _pixelV.data();
        for (std::ptrdiff_t x = 0; x < chromaWidth; ++x) {  // 16 times the value, less 128.
            const std::ptrdiff_t before = std::max<std::ptrdiff_t>(x - 1, 0);
            const std::ptrdiff_t after = std::min<std::ptrdiff_t>(x + 1, chromaWidth - 1);
            const int left = rowU[before];
            const int right = rowU[after];
            const int leftV = rowV[before];
            const int rightV = rowV[after];
            pixelU[2 * x] = static_cast<std::int16_t>(3 * rowU[x] + left - 128 * kBlend);
            pixelU[2 * x + 1] = static_cast<std::int16_t>(3 * rowU[x] + right - 128 * kBlend);
            pixelV[2 * x] = static_cast<std::int16_t>(3 * rowV[x] + leftV - 128 * kBlend);
            pixelV[2 * x + 1] = static_cast<std::int16_t>(3 * rowV[x] + rightV - 128 * kBlend);
        }
        const std::uint8_t* light = planes.data[0] + static_cast<std::ptrdiff_t>(y) * planes.strides[0];
        std::uint8_t* out = rgba + static_cast<std::ptrdiff_t>(y) * width * 4;
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            const std::int32_t l = (light[x] - _lightOffset) * _lightScale;
            const std::int32_t u = pixelU[x];
            const std::int32_t v = pixelV[x];
            out[4 * x] = level(l + _redByV * v);
            out[4 * x + 1] = level(l + _greenByU * u + _greenByV * v);
            out[4 * x + 2] = level(l + _blueByU * u);
            out[4 * x + 3] = 255;
        }
    }
}

}  // namespace platform
