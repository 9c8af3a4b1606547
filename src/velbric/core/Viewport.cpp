/*
 * Works out once, at construction, how a design area fits a screen: a scale for each axis, the
 * smaller of them as the common scale, and the centred rectangle that the scaled design fills.
 */
#include "velbric/core/Viewport.h"

#include <algorithm>
#include <cstdint>

#include "base/Error.h"

namespace velbric::core {

Viewport::Viewport(int originalWidth, int originalHeight, int width, int height, std::optional<AndroidScreen> android)
    : _originalWidth(originalWidth), _originalHeight(originalHeight), _width(width), _height(height)
{
    // Checked before the divisions below, which need a design size above zero.
    if (originalWidth <= 0 || originalHeight <= 0) {
        throw base::ArgumentError("Viewport.Viewport()", "Design size must be positive",
                                  std::to_string(originalWidth) + " x " + std::to_string(originalHeight));
    }
    // Android's width always replaces the one passed in, but its height only in immersive mode;
    // otherwise the passed height stays.
    if (android) {
        _width = android->width;
        if (android->immersive) {
            _height = android->height;
        }
    }
    _scaleX = static_cast<double>(_width) / originalWidth;
    _scaleY = static_cast<double>(_height) / originalHeight;
    _scale = std::min(_scaleX, _scaleY);
    // Truncated to 32 bits, then halved by an arithmetic shift: rounded down, also when negative.
    const auto spareX = static_cast<std::int32_t>(_width - originalWidth * _scale);
    const auto spareY = static_cast<std::int32_t>(_height - originalHeight * _scale);
    // An 800 x 600 design on a 2000 x 1200 screen has scales 2.5 and 2, so 2 is used: the
    // rectangle is 1600 x 1200, and the spare 400 pixels put it at x = 200, y = 0.
    _rectangleCenter = {.x = spareX >> 1,
                        .y = spareY >> 1,
                        .width = static_cast<int>(originalWidth * _scale),
                        .height = static_cast<int>(originalHeight * _scale)};
    _rectanglePosition = {.x = 0, .y = 0, .width = _width, .height = _height};
}

}  // namespace velbric::core
