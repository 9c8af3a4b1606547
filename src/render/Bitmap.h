#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/BlendMode.h"
#include "render/Geometry.h"

namespace render {

/// A colour transform: each channel multiplied, then offset (offsets in 0..255).
struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
};

/// Pixels in memory: RGBA, 8 bits a channel, straight alpha, rows from the top. What a capture
/// reads back, what text and vector drawings are rasterised into, and what drawing activities keep
/// beside their GPU canvas. Owned by whoever made it.
class Bitmap : public base::Object {
public:
    /// A bitmap filled with one ARGB value (0 is transparent black).
    Bitmap(int width, int height, std::uint32_t argb = 0);
    Bitmap(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] std::span<const std::uint8_t> rgba() const noexcept { return _rgba; }
    [[nodiscard]] std::span<std::uint8_t> rgba() noexcept { return _rgba; }
    /// A pixel as 0xAARRGGBB; 0 outside the bitmap.
    [[nodiscard]] std::uint32_t getPixel32(int x, int y) const noexcept;
    /// Sets a pixel from 0xAARRGGBB; nothing outside the bitmap.
    void setPixel32(int x, int y, std::uint32_t argb) noexcept;
    /// Fills a rectangle (clipped to the bitmap) with an ARGB value.
    void fillRect(Rect rect, std::uint32_t argb) noexcept;
    /// Copies a rectangle of `source` to `dest`, replacing the pixels there.
    void copyPixels(const Bitmap& source, Rect sourceRect, Point dest) noexcept;
    /// Draws `source` placed by `matrix` through a colour transform, blending by `Normal` or
    /// `Erase` (anything else counts as `Normal`), sampling bilinearly when `smoothing`.
    void draw(const Bitmap& source, const Matrix& matrix, const ColorTransform& colors = {},
              BlendMode blend = BlendMode::Normal, bool smoothing = true);
    /// The pixels as big-endian ARGB values, alpha byte first, rows from the top.
    [[nodiscard]] std::vector<std::uint8_t> toArgbBytes() const;
    [[nodiscard]] base::Ref<Bitmap> clone() const;
    /// Writes the bitmap as a PNG file; false if it could not be written.
    bool savePng(const std::string& path) const;

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace render
