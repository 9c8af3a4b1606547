#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"

namespace velbric::assets {

class TextureAtlasPage;

/// A rectangle of an atlas page, with the coarse hit mask that the page file may carry (one byte
/// per cell of 2^shift pixels); or, `solid`, an area of one colour, whose page holds that colour
/// in the one pixel at (x, y). Owned by its page; masks survive unloading.
class TextureAtlasRegion : public base::Object {
public:
    TextureAtlasRegion(TextureAtlasPage* page, int x, int y, int width, int height, bool solid = false);

    [[nodiscard]] TextureAtlasPage* page() const noexcept { return _page.peek(); }
    [[nodiscard]] int x() const noexcept { return _x; }
    [[nodiscard]] int y() const noexcept { return _y; }
    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] bool solid() const noexcept { return _solid; }
    /// What the region takes of its page: its rectangle, or its one pixel.
    [[nodiscard]] int pageWidth() const noexcept { return _solid ? 1 : _width; }
    [[nodiscard]] int pageHeight() const noexcept { return _solid ? 1 : _height; }
    /// True when the region has mask bytes.
    [[nodiscard]] bool bitmask() const noexcept { return !_mask.empty(); }
    [[nodiscard]] int maskShift() const noexcept { return _maskShift; }
    [[nodiscard]] int maskWidth() const noexcept { return _maskWidth; }
    [[nodiscard]] int maskHeight() const noexcept { return _maskHeight; }

    /// Whether the square of `range` around (x, y), in region pixels, touches the region (and,
    /// with `bitmask`, a solid cell of its mask).
    [[nodiscard]] bool hitTest(int x, int y, bool bitmask = true, int range = 0) const;

    // Engine-internal.
    /// `mask` holds at least width x height bytes.
    void setMask(int shift, int width, int height, std::vector<std::uint8_t> mask);
    void forgetPage() noexcept { _page.reset(); }

private:
    base::Weak<TextureAtlasPage> _page;
    int _x, _y, _width, _height;
    bool _solid;
    int _maskShift = 0;
    int _maskWidth = 0;
    int _maskHeight = 0;
    std::vector<std::uint8_t> _mask;
};

}  // namespace velbric::assets
