#include "velbric/assets/TextureAtlasFrame.h"

#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasPage.h"

namespace velbric::assets {

TextureAtlasFrame::TextureAtlasFrame(TextureAtlasAnimation* animation, base::Ref<TextureAtlasRegion> region,
                                     int offsetX, int offsetY)
    : _animation(animation), _region(std::move(region)), _offsetX(offsetX), _offsetY(offsetY)
{
}

bool TextureAtlasFrame::hitTest(int x, int y, bool bitmask, int range) const
{
    return _region->hitTest(x, y, bitmask, range);
}

void TextureAtlasFrame::loadTexture(bool nativeRender)
{
    _native = nativeRender;
    _hasPicture = true;
    if (nativeRender) {
        const TextureAtlasPage* page = _region->page();
        _bitmap = base::make<display::BitmapData>(_region->width(), _region->height());
        if (page != nullptr && page->bitmapData()) {
            _bitmap->copyFrom(*page->bitmapData(), _region->x(), _region->y());
        }
    }
}

void TextureAtlasFrame::unloadTexture()
{
    _hasPicture = false;
    _bitmap = nullptr;
}

void TextureAtlasFrame::forget()
{
    unloadTexture();
    _animation.reset();
}

}  // namespace velbric::assets
