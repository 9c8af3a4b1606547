/*
 * Joins three page pictures into one bitmap and texture, then shows a page turn by rebuilding a
 * mesh batch at each step. `start` puts the corner on one side and launches a tween towards the
 * other; each tween step goes through `update`, which derives the corner's height, to `draw`,
 * which refills the batch. `_side` is shared by them all: 1 turns forward, -1 back, and 0 means
 * disposed.
 */
#include "velbric/pageflip/PageFlip.h"

#include <algorithm>

#include "base/Error.h"
#include "tween/Juggler.h"

namespace velbric::pageflip {

// The pictures stand side by side in a bitmap as high as the tallest: widths of 400 each put them
// at 0, 400 and 800.
PageFlip::PageFlip(const render::Bitmap& texture1, const render::Bitmap& texture2, const render::Bitmap& texture3,
                   double speed, bool softMode)
    : _speed(speed), _softMode(softMode)
{
    const int w1 = texture1.width();
    const int w2 = texture2.width();
    const int w3 = texture3.width();
    const int height = std::max({texture1.height(), texture2.height(), texture3.height()});
    if (w1 <= 0 || height <= 0) {
        throw base::ArgumentError("PageFlip.PageFlip()", "empty page picture");
    }
    _bitmap = base::make<render::Bitmap>(w1 + w2 + w3, height, 0x00FFFFFFU);
    const render::Bitmap* sources[3] = {&texture1, &texture2, &texture3};
    const int left[3] = {0, w1, w1 + w2};
    for (int i = 0; i < 3; ++i) {
        const render::Bitmap& source = *sources[i];
        const render::Rect whole{0, 0, static_cast<float>(source.width()), static_cast<float>(source.height())};
        _bitmap->copyPixels(source, whole, {static_cast<float>(left[i]), 0});
    }
    _joined = render::Texture::fromBitmap(*_bitmap, {.mipmaps = false});
    for (int i = 0; i < 3; ++i) {
        // Each region keeps its own picture's height, so the filler below a shorter picture stays
        // out of its page, and `readjustSize` later gets the true page size.
        const render::Rect region{static_cast<float>(left[i]), 0, static_cast<float>(sources[i]->width()),
                                  static_cast<float>(sources[i]->height())};
        _pages[i] = render::Texture::fromTexture(_joined, region);
    }
    _batch = base::make<display::MeshBatch>();
    _node = base::make<ui::GpuDisplayObjectNode>(_batch);
    _static = base::make<render::Image>(_pages[0]);
    _static->setX(static_cast<float>(w1) - kGutter);
    // The spread is two first pages wide, which puts the spine at `w1`.
    _turning = base::make<ImagePage>(_pages[0], 2.0F * static_cast<float>(w1), static_cast<float>(texture1.height()));
    _value = base::make<tween::Number>();
    _batch->addMesh(*_static);
}

render::Texture& PageFlip::page(int index) const
{
    if (index < 0 || index > 2) {
        throw base::RangeError("PageFlip.page()", "page index out of range");
    }
    return *_pages[index];
}

void PageFlip::gotoNextPage()
{
    start(1);
}

void PageFlip::gotoPrevPage()
{
    start(-1);
}

void PageFlip::start(int side)
{
    if (_side == 0 && disposed()) {
        throw base::Error("PageFlip.start()", "page flip is disposed");
    }
    _side = side;
    _cornerX = static_cast<float>(side);
    _cornerY = 1;
    // Draws the starting position at once, without waiting for the tween's first step.
    draw();
    _value->setValue(side);
    tween::to(_value, _speed, {.value = static_cast<double>(-side)})
        .ease(tween::ease::quintOut)
        .onUpdate(this, [this] { update(); })
        .onComplete(this, [this] {
            // Iterates over a copy, since a listener may dispose this object and so clear
            // `_listeners`.
            const auto listeners = _listeners;
            for (const auto& listener : listeners) {
                listener(PAGE_END_MOVED);
            }
        });
}

void PageFlip::update()
{
    if (_side == 0) {
        return;
    }
    _cornerX = static_cast<float>(_value->value());
    // Turning forward, the corner rises with x from 1 to about 0.6, then sinks by `INC` a step;
    // `_cornerY` grows downwards.
    const bool past = _side > 0 ? _cornerX > POINT1 : _cornerX < -POINT1;
    if (past) {
        _cornerY = _side > 0 ? _cornerX : -_cornerX;
    } else {
        // Back down to the edge, so the page lies flat when the turn ends.
        _cornerY = std::min(1.0F, _cornerY + INC);
        if (_cornerX == static_cast<float>(-_side)) {
            _cornerY = 1;
        }
    }
    draw();
}

void PageFlip::draw()
{
    // Static page first, so that the leaf is added over it.
    _batch->clear();
    _static->setTexture(_pages[2]);
    _batch->addMesh(*_static);
    if (_side > 0) {
        // Forward, the leaf keeps the gutter's shift until the corner passes -0.9, then slides to
        // 0 by 1 a draw. Backward, it shifts left by 0.5 a draw once past 0.9.
        _offset = _cornerX > -POINT2 ? -kGutter : std::min(0.0F, _offset + 1);
    } else if (_cornerX > POINT2 && _offset > -6.5F) {
        _offset -= 0.5F;
    }
    _turning->setX(_offset);
    if (_softMode) {
        _turning->setTexture(_side > 0 ? _pages[0] : _pages[1]);
        _turning->setAnotherTexture(_side > 0 ? _pages[1] : _pages[0]);
        // Must follow `setTexture`, as the size comes from the current texture.
        _turning->readjustSize();
        _turning->setLocationSoft(*_batch, static_cast<float>(_side), 1, _cornerX, _cornerY);
    } else {
        _turning->setTexture(_cornerX >= 0 ? _pages[0] : _pages[1]);
        _turning->readjustSize();
        _turning->setLocation(_cornerX);
        _batch->addMesh(*_turning);
    }
}

void PageFlip::onDispose()
{
    // Set first, so that an `update` still arriving returns before it draws with disposed meshes.
    _side = 0;
    tween::killAll(true);
    if (_node->parent() != nullptr) {
        _node->removeFromParent(true);
    } else {
        _node->dispose();
    }
    _batch->dispose();
    _static->dispose();
    _turning->dispose();
    for (auto& page : _pages) {
        page->dispose();
    }
    _joined->dispose();
    _bitmap->dispose();
    _listeners.clear();
    base::Object::onDispose();
}

}  // namespace velbric::pageflip
