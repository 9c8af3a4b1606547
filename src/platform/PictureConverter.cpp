#include "platform/PictureConverter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kFraction = 1024;

struct Coefficients {
    double rv, gu, gv, bu;
};
constexpr Coefficients kBt601{1.402, -0.344136, -0.714136, 1.772};
constexpr Coefficients kBt709{1.5748, -0.187324, -0.468124, 1.8556};

std::uint8_t level(std::int32_t sum)
{
    // Half a level rounds up, as a GPU rounds when it stores a colour.
    return static_cast<std::uint8_t>(std::clamp((sum + kFraction / 2) / kFraction, 0, 255));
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
    const double lightScale = fullRange ? 1.0 : 255.0 / 219.0;
    const double colourScale = fullRange ? 1.0 : 255.0 / 224.0;
    const double lightOffset = fullRange ? 0.0 : 16.0;
    for (int y = 0; y < 256; ++y) {
        _light[static_cast<std::size_t>(y)] =
            static_cast<std::int32_t>(std::lround((y - lightOffset) * lightScale * kFraction));
    }
    const Coefficients& k = bt709 ? kBt709 : kBt601;
    _redByV.resize(kBlended);
    _greenByU.resize(kBlended);
    _greenByV.resize(kBlended);
    _blueByU.resize(kBlended);
    for (int c = 0; c < kBlended; ++c) {
        const double d = (static_cast<double>(c) / kBlendScale - 128.0) * colourScale * kFraction;
        _redByV[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(std::lround(k.rv * d));
        _greenByU[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(std::lround(k.gu * d));
        _greenByV[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(std::lround(k.gv * d));
        _blueByU[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(std::lround(k.bu * d));
    }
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
    // A chroma sample's centre lies between four pixels: pixel x sees chroma column x / 2 - 1/4,
    // so it takes 3/4 of the nearer column and 1/4 of the next one out (the same for rows).
    _chroma.resize(static_cast<std::size_t>(chromaWidth) * 2);
    for (int y = 0; y < height; ++y) {
        const int near = y / 2;
        const int far = std::clamp(y % 2 == 0 ? near - 1 : near + 1, 0, chromaHeight - 1);
        const std::uint8_t* u0 = planes.data[1] + static_cast<std::ptrdiff_t>(near) * planes.strides[1];
        const std::uint8_t* u1 = planes.data[1] + static_cast<std::ptrdiff_t>(far) * planes.strides[1];
        const std::uint8_t* v0 = planes.data[2] + static_cast<std::ptrdiff_t>(near) * planes.strides[2];
        const std::uint8_t* v1 = planes.data[2] + static_cast<std::ptrdiff_t>(far) * planes.strides[2];
        std::uint16_t* column = _chroma.data();
        for (int x = 0; x < chromaWidth; ++x) {  // Blended between rows, 4 times the value.
            column[2 * x] = static_cast<std::uint16_t>(3 * u0[x] + u1[x]);
            column[2 * x + 1] = static_cast<std::uint16_t>(3 * v0[x] + v1[x]);
        }
        const std::uint8_t* light = planes.data[0] + static_cast<std::ptrdiff_t>(y) * planes.strides[0];
        std::uint8_t* out = rgba + static_cast<std::ptrdiff_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const int nearColumn = x / 2;
            const int farColumn = std::clamp(x % 2 == 0 ? nearColumn - 1 : nearColumn + 1, 0, chromaWidth - 1);
            const auto u = static_cast<std::size_t>(3 * column[2 * nearColumn] + column[2 * farColumn]);
            const auto v = static_cast<std::size_t>(3 * column[2 * nearColumn + 1] + column[2 * farColumn + 1]);
            const std::int32_t l = _light[light[x]];
            out[0] = level(l + _redByV[v]);
            out[1] = level(l + _greenByU[u] + _greenByV[v]);
            out[2] = level(l + _blueByU[u]);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace platform
