/*
 * Holds pixels in main memory and turns them into a texture the first time one is asked for.
 * Writing a whole block drops the cached texture, so the next request builds a new one from the
 * current pixels. Code that writes through the mutable `pixels()` has to call `changed()` itself
 * for the same effect.
 */
#include "velbric/display/BitmapData.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Error.h"

namespace velbric::display {

BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), fill)
{
    // The pixel vector is built before this check runs, which is why its size clamps negative
    // sides to 0: cast directly, they would become huge unsigned values.
    if (width < 0 || height < 0) {
        throw base::ArgumentError("BitmapData()", "Invalid size",
                                  std::to_string(width) + " x " + std::to_string(height));
    }
}

std::uint32_t BitmapData::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw base::RangeError("BitmapData.pixel()", "Outside the bitmap",
                               std::to_string(x) + ", " + std::to_string(y));
    }
    // Rows lie one after another: in a bitmap 4 wide, (1, 2) is element 2 x 4 + 1 = 9.
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void BitmapData::setPixelsLittleEndian(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < _pixels.size() * 4) {
        throw base::RangeError(
            "BitmapData.setPixels()", "Pixel block shorter than the bitmap",
            std::to_string(bytes.size()) + " bytes for " + std::to_string(_width) + " x " + std::to_string(_height));
    }
    if constexpr (std::endian::native == std::endian::little) {
        // The stored bytes are already the pixels' little-endian 32-bit values.
        if (!_pixels.empty()) {
            // Skipped for an empty bitmap because `data()` may then be null, which `memcpy` does
            // not allow even for 0 bytes.
            std::memcpy(_pixels.data(), bytes.data(), _pixels.size() * 4);
        }
        changed();
        return;
    }
    const std::uint8_t* p = bytes.data();
    for (auto& px : _pixels) {
        // The bytes 10 20 30 FF become 0xFF302010.
        px = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
             (std::uint32_t{p[3]} << 24);
        p += 4;
    }
    changed();
}

void BitmapData::copyFrom(const BitmapData& source, int x, int y)
{
    // The rectangle may touch the source's right and bottom edges, so a sum equal to the width or
    // height passes.
    if (x < 0 || y < 0 || x + _width > source._width || y + _height > source._height) {
        throw base::RangeError("BitmapData.copyFrom()", "Rectangle outside the source",
                               std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(_width) + " x " +
                                   std::to_string(_height));
    }
    for (int row = 0; row < _height; ++row) {
        const auto* from = source._pixels.data() + static_cast<std::size_t>(y + row) * source._width + x;
        std::copy(from, from + _width, _pixels.data() + static_cast<std::size_t>(row) * _width);
    }
}

const base::Ref<render::Texture>& BitmapData::texture()
{
    // A bitmap with an empty side never gets a texture, so callers receive none for it.
    if (!_texture && _width > 0 && _height > 0) {
        std::vector<std::uint8_t> rgba(_pixels.size() * 4);
        for (std::size_t i = 0; i < _pixels.size(); ++i) {
            const std::uint32_t p = _pixels[i];
            // Reorders each pixel to red, green, blue, alpha: 0x80FF4020 is written as FF 40 20
            // 80, with the colour not multiplied by alpha.
            rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
            rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
            rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
        }
        _texture = render::Texture::fromPixels(_width, _height, rgba);
    }
    return _texture;
}

void BitmapData::changed()
{
    if (_texture) {
        // Disposed outright, not just released, so the texture goes even while others still refer
        // to it.
        _texture->dispose();
        _texture = nullptr;
    }
}

void BitmapData::onDispose()
{
    changed();
    _pixels.clear();
    _pixels.shrink_to_fit();
}

const base::Ref<BitmapData>& BitmapData::pixel()
{
    // Made on the first call and kept for the rest of the run. Everyone gets the same object, so a
    // change to its pixels would reach all its users.
    static const base::Ref<BitmapData> white = base::make<BitmapData>(1, 1, 0xFFFFFFFFU);
    return white;
}

}  // namespace velbric::display
