/*
 * Tells whether a point, or the square around it, touches a region: first by the region's bounds,
 * then by a coarse mask handed over when the page loads. Coordinates count from the region's
 * top-left corner, and a non-zero mask byte is a hit.
 */
#include "velbric/assets/TextureAtlasRegion.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasPage.h"

namespace velbric::assets {

TextureAtlasRegion::TextureAtlasRegion(TextureAtlasPage* page, int x, int y, int width, int height, bool solid)
    : _page(page), _x(x), _y(y), _width(width), _height(height), _solid(solid)
{
}

void TextureAtlasRegion::setMask(int shift, int width, int height, std::vector<std::uint8_t> mask)
{
    _maskShift = shift;
    _maskWidth = width;
    _maskHeight = height;
    _mask = std::move(mask);
    if (width == 0 || height == 0) {
        // An empty mask is how `hitTest` knows there is none, and it then lets the bounds decide.
        _mask.clear();
    }
}

bool TextureAtlasRegion::hitTest(int x, int y, bool bitmask, int range) const
{
    const int left = x - range;
    const int right = x + range;
    const int top = y - range;
    const int bottom = y + range;
    if (right < 0 || bottom < 0 || left > _width - 1 || top > _height - 1) {
        return false;
    }
    if (!bitmask) {
        return true;
    }
    if (_mask.empty()) {
        const TextureAtlasPage* page = _page.peek();
        const TextureAtlas* atlas = page != nullptr ? page->atlas() : nullptr;
        base::log::warning("TextureAtlasRegion.hitTest(): bitmask not exported - " +
                           (atlas != nullptr ? atlas->id() + " " + atlas->file() : std::string("?")));
        return true;
    }
    // Pixels become mask cells by shifting: with shift 2, x 10 and range 3, pixels 7 to 13 fall in
    // cells 1 to 3. The square may reach past the region, so the cells are clamped to the mask.
    const int cellLeft = std::max(left >> _maskShift, 0);
    const int cellTop = std::max(top >> _maskShift, 0);
    const int cellRight = std::min(right >> _maskShift, _maskWidth - 1);
    const int cellBottom = std::min(bottom >> _maskShift, _maskHeight - 1);
    for (int cy = cellTop; cy <= cellBottom; ++cy) {
        for (int cx = cellLeft; cx <= cellRight; ++cx) {
            if (_mask[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * _maskWidth] != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace velbric::assets
