/*
 * Works on pixels in memory: single pixels, fills, copies, transformed drawing with blending, and
 * export. The interface passes colours as 0xAARRGGBB while the buffer holds the bytes in the order
 * R, G, B, A with straight alpha. Fills and copies go through `setPixel32`, which ignores
 * positions outside; `draw` clips its area first and then writes the buffer directly.
 * Interpolation and the PNG surface need premultiplied colour, so both convert on the way. The
 * constructors enforce the size limits and the buffer length, on which the index arithmetic
 * elsewhere relies.
 */
#include "render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "platform/drawing/Api.h"

namespace render {

namespace drawing = platform::drawing;
namespace {

// Both sides must be 1 to 16384. The largest bitmap then takes 16384 * 16384 * 4 bytes, which is 1
// GiB, and a negative side cannot turn into a huge unsigned size.
void checkSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        throw base::ArgumentError("Bitmap()", "Invalid size", std::to_string(width) + " x " + std::to_string(height));
    }
}

struct Rgbaf {
    float r, g, b, a;  // Premultiplied, 0..255.
};

// Reads a pixel for interpolation. Positions outside are moved to the nearest edge pixel, so
// `draw` may ask for neighbours at -1 or at the width. The colour is multiplied by alpha so that
// the hidden colour of transparent pixels does not bleed in: halfway between opaque red and a
// transparent pixel, red and alpha are both 127.5, which divides back to full red.
Rgbaf texel(const Bitmap& b, int x, int y)
{
    x = std::clamp(x, 0, b.width() - 1);
    y = std::clamp(y, 0, b.height() - 1);
    const std::uint8_t* p = b.rgba().data() + (static_cast<std::size_t>(y) * b.width() + x) * 4;
    const float a = p[3];
    return {static_cast<float>(p[0]) * a / 255.0f, static_cast<float>(p[1]) * a / 255.0f,
            static_cast<float>(p[2]) * a / 255.0f, a};
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t argb) : _width(width), _height(height)
{
    // Checked before the buffer is allocated from these values.
    checkSize(width, height);
    _rgba.resize(static_cast<std::size_t>(width) * height * 4);
    fillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, argb);
}

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba))
{
    checkSize(width, height);
    if (_rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw base::ArgumentError("Bitmap()", "Pixel count does not match the size");
    }
}

std::uint32_t Bitmap::getPixel32(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    // The bytes 10 20 30 FF (hex) give 0xFF102030.
    return (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
           (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

void Bitmap::setPixel32(int x, int y, std::uint32_t argb) noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = static_cast<std::uint8_t>(argb >> 16);
    p[1] = static_cast<std::uint8_t>(argb >> 8);
    p[2] = static_cast<std::uint8_t>(argb);
    p[3] = static_cast<std::uint8_t>(argb >> 24);
}

void Bitmap::fillRect(Rect rect, std::uint32_t argb) noexcept
{
    // Both edges are rounded down, so rectangles that share an edge neither overlap nor leave a
    // gap: one from 0.6 to 1.6 fills column 0, and the next one starts at column 1. The colour
    // replaces the pixels and is not blended.
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    const int x1 = std::min(_width, static_cast<int>(std::floor(rect.right())));
    const int y1 = std::min(_height, static_cast<int>(std::floor(rect.bottom())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            setPixel32(x, y, argb);
        }
    }
}

void Bitmap::copyPixels(const Bitmap& source, Rect sourceRect, Point dest) noexcept
{
    const int sx = static_cast<int>(sourceRect.x), sy = static_cast<int>(sourceRect.y);
    const int dx = static_cast<int>(dest.x), dy = static_cast<int>(dest.y);
    const int w = static_cast<int>(sourceRect.width), h = static_cast<int>(sourceRect.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int fx = sx + x, fy = sy + y, tx = dx + x, ty = dy + y;
            // Positions outside the source are skipped, so the destination keeps its pixels there;
            // without the test, `getPixel32` would give 0 and clear them.
            if (fx >= 0 && fy >= 0 && fx < source._width && fy < source._height) {
                setPixel32(tx, ty, source.getPixel32(fx, fy));
            }
        }
    }
}

// Walks over the destination pixels inside the transformed bounds and maps each centre back into
// the source, so that scaling up leaves no holes. The sampled colour goes through the colour
// transform and is then blended over the destination.
void Bitmap::draw(const Bitmap& source, const Matrix& matrix, const ColorTransform& ct, BlendMode blend, bool smoothing)
{
    const Rect area =
        matrix.transformRect({0, 0, static_cast<float>(source._width), static_cast<float>(source._height)});
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(area.right())));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(area.bottom())));
    Matrix inverse = matrix;
    // A matrix that flattens the source, such as a scale of 0, has no inverse, and nothing is
    // drawn.
    if (!inverse.invert()) {
        return;
    }
    const bool erase = blend == BlendMode::Erase;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Point p = inverse.transformPoint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The bounds of a rotated source also cover corners that it does not fill; those
            // pixels stay as they are.
            if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(source._width) ||
                p.y >= static_cast<float>(source._height)) {
                continue;
            }
            Rgbaf c;
            if (smoothing) {
                // Pixel centres lie at .5, so the position is shifted by half a pixel to find the
                // neighbours and weights. For p.x = 1.25, fx is 0.75: column 0 counts 25% and
                // column 1 counts 75%.
                const float fx = p.x - 0.5f, fy = p.y - 0.5f;
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                const Rgbaf c00 = texel(source, ix, iy), c10 = texel(source, ix + 1, iy);
                const Rgbaf c01 = texel(source, ix, iy + 1), c11 = texel(source, ix + 1, iy + 1);
                auto mix = [&](float a, float b, float c2, float d) {
                    return (a * (1 - tx) + b * tx) * (1 - ty) + (c2 * (1 - tx) + d * tx) * ty;
                };
                c = {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                     mix(c00.a, c10.a, c01.a, c11.a)};
            } else {
                c = texel(source, static_cast<int>(p.x), static_cast<int>(p.y));
            }
            // Colour transform on straight colour.
            float a = c.a;
            // Divides the alpha out again, since the multipliers and offsets apply to straight
            // colour. A fully transparent sample gives black and avoids a division by zero.
            float r = a > 0 ? c.r * 255.0f / a : 0, g = a > 0 ? c.g * 255.0f / a : 0, b = a > 0 ? c.b * 255.0f / a : 0;
            r = std::clamp(r * ct.redMultiplier + ct.redOffset, 0.0f, 255.0f);
            g = std::clamp(g * ct.greenMultiplier + ct.greenOffset, 0.0f, 255.0f);
            b = std::clamp(b * ct.blueMultiplier + ct.blueOffset, 0.0f, 255.0f);
            a = std::clamp(a * ct.alphaMultiplier + ct.alphaOffset, 0.0f, 255.0f);
            std::uint8_t* d = _rgba.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
            const float da = d[3];
            const float sa = a / 255.0f;
            if (erase) {
                // Only the alpha falls, by the share the source covers; the colour bytes stay.
                d[3] = static_cast<std::uint8_t>(std::lround(da * (1 - sa)));
                continue;
            }
            // Source over destination with straight alpha: each colour is weighted by its own
            // coverage and divided by the resulting alpha. Red at half alpha (127.5) over opaque
            // blue gives outA = 127.5 + 127.5 = 255, and red and blue are 127.5 each, rounded to
            // 128.
            const float outA = sa * 255.0f + da * (1 - sa);
            if (outA <= 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            const float keep = da * (1 - sa);
            d[0] = static_cast<std::uint8_t>(std::lround((r * sa * 255.0f + static_cast<float>(d[0]) * keep) / outA));
            d[1] = static_cast<std::uint8_t>(std::lround((g * sa * 255.0f + static_cast<float>(d[1]) * keep) / outA));
            d[2] = static_cast<std::uint8_t>(std::lround((b * sa * 255.0f + static_cast<float>(d[2]) * keep) / outA));
            d[3] = static_cast<std::uint8_t>(std::lround(outA));
        }
    }
}

std::vector<std::uint8_t> Bitmap::toArgbBytes() const
{
    std::vector<std::uint8_t> out(_rgba.size());
    for (std::size_t i = 0; i + 3 < _rgba.size(); i += 4) {
        out[i] = _rgba[i + 3];
        out[i + 1] = _rgba[i];
        out[i + 2] = _rgba[i + 1];
        out[i + 3] = _rgba[i + 2];
    }
    return out;
}

base::Ref<Bitmap> Bitmap::clone() const
{
    return base::make<Bitmap>(_width, _height, _rgba);
}

bool Bitmap::savePng(const std::string& path) const
{
    cairo_surface_t* surface = drawing::api().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    unsigned char* data = drawing::api().cairo_image_surface_get_data(surface);
    const int stride = drawing::api().cairo_image_surface_get_stride(surface);
    for (int y = 0; y < _height; ++y) {
        // Rows are found through the stride that cairo reports, which may be larger than width *
        // 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
            const std::uint32_t a = p[3];
            // Cairo's ARGB32 is a native 32-bit value with premultiplied colour: 200 at alpha 128
            // is stored as 200 * 128 / 255 = 100.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // Cairo has to be told that its memory was written from outside before it uses the surface
    // again.
    drawing::api().cairo_surface_mark_dirty(surface);
    const bool ok = drawing::api().cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    drawing::api().cairo_surface_destroy(surface);
    return ok;
}

}  // namespace render
