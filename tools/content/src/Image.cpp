/*
 * Finds the visible part of a picture, cuts rectangles out and converts pixels between straight
 * RGBA bytes and cairo's premultiplied words.
 */
#include "Image.h"

#include <cairo.h>

#include <cstring>

namespace content {

Box opaqueBox(const Image& image)
{
    // Starts inside out, so the first visible pixel sets all four bounds; `maxX` still at -1 means
    // that none was found. The bounds are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alpha(x, y) != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image crop(const Image& image, const Box& box)
{
    // The box must lie within the image, as nothing is clipped. Rows are copied singly because the
    // two pictures differ in row length.
    Image out(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * box.width * 4],
                    &image.rgba[(static_cast<size_t>(y + box.y) * image.width + box.x) * 4],
                    static_cast<size_t>(box.width) * 4);
    }
    return out;
}

Image fromCairo(const std::uint8_t* data, int width, int height, int stride)
{
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Steps by `stride`, since cairo may pad its rows.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Divides the alpha out, rounding to nearest: alpha 128 with red 64 gives (16320 + 64)
            // / 128 = 128. Alpha 0 must not divide, and 255 needs no change. The cap at 255 covers
            // a channel larger than its alpha.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            auto* o = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            o[0] = static_cast<std::uint8_t>(r), o[1] = static_cast<std::uint8_t>(g);
            o[2] = static_cast<std::uint8_t>(b), o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

std::vector<std::uint8_t> toCairo(const Image& image, int& stride)
{
    // Handed back through the reference, as the caller needs it to read the rows.
    stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    std::vector<std::uint8_t> data(static_cast<size_t>(stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data.data() + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            auto* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            unsigned a = p[3];
            // The reverse step: red 128 at alpha 128 gives 64 again. At alpha 0 the colour becomes
            // 0 and cannot be recovered.
            unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return data;
}

}  // namespace content
