#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"

namespace velbric::display {

/// Pixels of the native path: `width` x `height` 32-bit 0xAARRGGBB values with straight alpha,
/// rows from the top. Shared by reference between the bitmaps that show it.
class BitmapData : public base::Object {
public:
    BitmapData(int width, int height, std::uint32_t fill = 0);

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const;
    [[nodiscard]] const std::vector<std::uint32_t>& pixels() const noexcept { return _pixels; }
    [[nodiscard]] std::vector<std::uint32_t>& pixels() noexcept { return _pixels; }

    /// Sets every pixel from `bytes`, each 4 bytes a little-endian 0xAARRGGBB value (blue,
    /// green, red, alpha); `bytes` must hold width x height x 4 of them.
    void setPixelsLittleEndian(const std::vector<std::uint8_t>& bytes);
    /// Copies the rectangle of `source` at (x, y) into this bitmap at (0, 0); the rectangle must
    /// lie inside `source`.
    void copyFrom(const BitmapData& source, int x, int y);

    /// A texture of the pixels, made on first use and kept until the pixels change (`changed()`),
    /// through which the native layer draws the bitmaps that show them.
    [[nodiscard]] const base::Ref<render::Texture>& texture();
    /// Drops the texture after the pixels were changed.
    void changed();

    /// The shared 1 x 1 opaque white bitmap; never disposed by the nodes that show it.
    static const base::Ref<BitmapData>& pixel();

private:
    int _width;
    int _height;
    std::vector<std::uint32_t> _pixels;
    base::Ref<render::Texture> _texture;

protected:
    void onDispose() override;
};

}  // namespace velbric::display
