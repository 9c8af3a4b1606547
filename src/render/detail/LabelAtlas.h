#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"

namespace render::detail {

/// Shared pages for small text rasters, so that the labels of a screen draw from one texture and
/// batch together instead of costing a draw call each. A page is a transparent RGBA texture cut
/// into shelves; each raster takes a place on a shelf with a border of its own edge pixels, and
/// gives it back when its texture is disposed (a place freed is taken again by a raster that
/// fits, so screens shown again and again do not grow the pages). A page goes when its last
/// raster does, and pages belong to the painter they were made under. One per process, on the
/// thread that draws.
class LabelAtlas {
public:
    static constexpr int kPageWidth = 512;
    static constexpr int kPageHeight = 256;
    /// The largest raster a page takes, border included; bigger ones get textures of their own.
    static constexpr int kMaxWidth = 256;
    static constexpr int kMaxHeight = 96;

    /// A texture of `width` x `height` premultiplied RGBA pixels at `scale` pixels a point, placed
    /// on a page; null when it is too big or no painter is current.
    static base::Ref<Texture> place(int width, int height, float scale, std::span<const std::uint8_t> rgba);

    /// Pages alive now (for tests and statistics).
    [[nodiscard]] static int pages() noexcept;

    struct Span {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        std::vector<Span> free;  // Ordered by x, none touching another.
    };
    /// One page's places: shelves from the top, each with its free spans.
    class Page {
    public:
        Page(int width, int height) : _width(width), _height(height) {}
        /// The top-left corner of a free `width` x `height` place, or false when none is left.
        bool take(int width, int height, int& x, int& y);
        void give(int x, int y, int width);
        [[nodiscard]] int used() const noexcept { return _used; }

    private:
        int _width;
        int _height;
        int _top = 0;  // Below the last shelf.
        int _used = 0;
        std::vector<Shelf> _shelves;
    };
};

}  // namespace render::detail
