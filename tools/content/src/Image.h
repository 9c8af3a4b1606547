#pragma once

// A picture in memory: straight (not premultiplied) RGBA, rows top to bottom.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    bool empty() const { return width == 0 || height == 0; }
};

/// The rectangle of pixels whose alpha is not zero; empty when none is.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};
Box opaqueBox(const Image& image);
Image crop(const Image& image, const Box& box);

/// Converts from and to cairo's premultiplied native-endian ARGB32.
Image fromCairo(const std::uint8_t* data, int width, int height, int stride);
std::vector<std::uint8_t> toCairo(const Image& image, int& stride);

}  // namespace content
