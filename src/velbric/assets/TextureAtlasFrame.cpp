/*
 * Turns one region of a loaded page into a picture and puts it on display objects. Loading makes
 * either a texture from the page's texture or, on the native path, a bitmap with its own copy of
 * the pixels, and records which path it served. Rendering compares that record with the path in
 * force and has the whole atlas loaded on a mismatch before it touches a target. Both kinds of
 * picture are cut from what the page holds, so a page has to be loaded before its frames.
 */
#include "velbric/assets/TextureAtlasFrame.h"

#include <algorithm>
#include <cstddef>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasPage.h"
#include "velbric/core/Align.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"

namespace velbric::assets {

TextureAtlasFrame::TextureAtlasFrame(TextureAtlasAnimation* animation, base::Ref<TextureAtlasRegion> region,
                                     int offsetX, int offsetY, bool mirrored)
    : _animation(animation), _region(std::move(region)), _offsetX(offsetX), _offsetY(offsetY), _mirrored(mirrored)
{
}

bool TextureAtlasFrame::hitTest(int x, int y, bool bitmask, int range) const
{
    // The region's mask is stored unmirrored, so a mirrored frame flips x first: in a region 10
    // wide, shown column 0 is tested as column 9. The range reaches equally far to both sides and
    // needs no flip.
    return _region->hitTest(_mirrored ? _region->width() - 1 - x : x, y, bitmask, range);
}

void TextureAtlasFrame::loadTexture(bool nativeRender)
{
    _native = nativeRender;
    _hasPicture = true;
    const TextureAtlasPage* page = _region->page();
    if (!nativeRender) {
        if (page == nullptr || !page->texture()) {
            throw base::Error("TextureAtlasFrame.loadTexture()", "Page not loaded");
        }
        const auto width = static_cast<float>(_region->width());
        const auto height = static_cast<float>(_region->height());
        // A solid region needs just the page pixel at its x, y, given the region's size; any other
        // region takes its rectangle of the page's texture.
        _texture =
            _region->solid()
                ? render::Texture::fromPixel(page->texture(), _region->x(), _region->y(), width, height)
                : render::Texture::fromTexture(
                      page->texture(),
                      {static_cast<float>(_region->x()), static_cast<float>(_region->y()), width, height}, _mirrored);
    } else {
        // The shared pixel doubles as a marker: `render` recognises a native picture by it.
        _texture = base::ref(&display::Image::pixelTexture());
        _bitmap = base::make<display::BitmapData>(_region->width(), _region->height());
        if (page != nullptr && page->bitmapData()) {
            auto& pixels = _bitmap->pixels();
            if (_region->solid()) {
                std::fill(pixels.begin(), pixels.end(), page->bitmapData()->pixel(_region->x(), _region->y()));
            } else {
                _bitmap->copyFrom(*page->bitmapData(), _region->x(), _region->y());
                if (_mirrored) {
                    const auto width = static_cast<std::ptrdiff_t>(_region->width());
                    // Pixels lie row after row, so a step of one width reaches the next row, and
                    // each row is reversed in place. With width 3, pixels 0 1 2 3 4 5 become 2 1 0
                    // 5 4 3.
                    for (auto row = pixels.begin(); row != pixels.end(); row += width) {
                        std::reverse(row, row + width);
                    }
                }
            }
        }
    }
}

void TextureAtlasFrame::unloadTexture()
{
    _hasPicture = false;
    _bitmap = nullptr;
    // The white pixel is shared with other frames and pages, so it is let go here but not disposed
    // of.
    if (_texture && _texture.get() != &display::Image::pixelTexture()) {
        _texture->dispose();
    }
    _texture = nullptr;
}

namespace {

std::string atlasText(const TextureAtlasFrame& frame)
{
    const TextureAtlasAnimation* list = frame.animation();
    const TextureAtlas* atlas = list != nullptr ? list->atlas() : nullptr;
    return atlas != nullptr ? atlas->id() + " " + atlas->file() : std::string("?");
}

}  // namespace

void TextureAtlasFrame::render(display::Image* image, display::Bitmap* bitmap, int pivotX, int pivotY,
                               std::uint32_t color, bool smoothing)
{
    if (image == nullptr && bitmap == nullptr) {
        return;
    }
    const bool native = nativeRenderInForce();
    if (!_hasPicture || _native != native) {
        // A frame drawn before its atlas is loaded is a screen's fault (it shows a picture it let
        // go, or never loaded): it is drawn all the same, and counted with the caught errors so
        // that a run that meets it fails. A reload after the render path changed is no fault.
        if (!_hasPicture) {
            base::log::error("TextureAtlasFrame.render(): resources not loaded - " + atlasText(*this));
        } else {
            base::log::warning("TextureAtlasFrame.render(): Game.nativeRender modified - reload resources - " +
                               atlasText(*this));
        }
        TextureAtlasAnimation* list = animation();
        TextureAtlas* atlas = list != nullptr ? list->atlas() : nullptr;
        if (atlas == nullptr) {
            throw base::Error("TextureAtlasFrame.render()", "Frame without atlas");
        }
        // A frame cannot reload alone: its picture is cut from a page, and pages are loaded by the
        // atlas.
        atlas->loadResources();
    }
    // The region's corner lands at offset minus pivot: an offset of 12 with a pivot of 20 gives
    // -8.
    const auto x = static_cast<float>(_offsetX - pivotX);
    const auto y = static_cast<float>(_offsetY - pivotY);
    if (image != nullptr) {
        image->setTexture(_texture);
        // Resets any scale left on a reused image, which would otherwise distort this frame.
        image->setScaleX(1);
        image->setScaleY(1);
        image->setPosition(x, y);
        if (_texture.get() != &display::Image::pixelTexture()) {
            // The image takes the low 24 bits alone, so 0x80FF0000 becomes 0xFF0000; the bitmap
            // below gets the value whole.
            image->setColor(color & 0xFFFFFFU);
            image->setTextureSmoothing(smoothing ? render::TextureSmoothing::Bilinear : render::TextureSmoothing::None);
            image->setBlendMode(render::BlendMode::Auto);
        } else {
            // The native path keeps the frame's hit area in the GPU tree as a stretched pixel.
            static_cast<::render::Quad&>(*image).readjustSize(static_cast<float>(_region->width()),
                                                              static_cast<float>(_region->height()));
            image->setTextureSmoothing(render::TextureSmoothing::None);
            image->setBlendMode(render::BlendMode::None);
        }
    }
    if (bitmap != nullptr) {
        if (!native) {
            throw base::Error("TextureAtlasFrame.render(): Game.nativeRender not enabled");
        }
        bitmap->setBitmapData(_bitmap);
        bitmap->setPosition(x, y);
        bitmap->setColor(color);
        bitmap->setSmoothing(smoothing);
    }
}

void TextureAtlasFrame::renderAlign(display::Image* image, display::Bitmap* bitmap, int align, std::uint32_t color,
                                    bool smoothing)
{
    core::Align::check(align);
    const int w = _region->width();
    const int h = _region->height();
    // `render` subtracts the pivot from the offset, so adding the offset here cancels it and the
    // region alone is aligned. A region 7 wide, centred, gives dx 3 and is drawn from x = -3
    // whatever its offset.
    const int dx = core::Align::isHCenter(align) ? w >> 1 : core::Align::isRight(align) ? w : 0;
    const int dy = core::Align::isVCenter(align) ? h >> 1 : core::Align::isBottom(align) ? h : 0;
    render(image, bitmap, _offsetX + dx, _offsetY + dy, color, smoothing);
}

// Afterwards the frame has no region, so it must not be hit-tested, loaded or drawn again.
void TextureAtlasFrame::forget()
{
    unloadTexture();
    _region = nullptr;
    _animation.reset();
}

}  // namespace velbric::assets
