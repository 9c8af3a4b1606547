/*
 * Paints still pictures of a notebook's live pages and hands them to the engine's page flip, which
 * plays the turn over them. The constructor renders the pages, composes the front, back and
 * beneath pictures and books the start on the caller's delays. The flip's end event then leads to
 * `end()`, which drops the flip before it calls `ended`. Disposing the turn earlier drops both
 * callbacks, so `ended` no longer runs.
 */
#include "units/shared/notebook/PageTurn.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Log.h"
#include "render/Bitmap.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/BitmapData.h"
#include "velbric/pageflip/PageFlip.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::shared::notebook {

using velbric::display::Rectangle;

namespace {

// A missing node gives null, which `compose` and the caption step take as nothing to draw.
base::Ref<render::Bitmap> renderOf(velbric::core::Node* node, float inset)
{
    if (node == nullptr) {
        return nullptr;
    }
    // A page about to show (or just hidden) is drawn as it will look.
    const bool shown = node->visible();
    node->setVisible(true);
    auto picture = node->renderToBitmapData(true, Rectangle{inset, inset, inset, inset});
    node->setVisible(shown);
    return picture;
}

}  // namespace

base::Ref<render::Bitmap> PageTurn::compose(const std::string& file, const Rectangle& frame,
                                            const render::Bitmap* render)
{
    // Sizes are rounded to whole pixels and held to at least 1: a width of 0.3 rounds to 0 and
    // becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(frame.width)));
    const int height = std::max(1, static_cast<int>(std::lround(frame.height)));
    auto picture = base::make<render::Bitmap>(width, height, 0x00FFFFFFU);
    base::Ref<velbric::display::BitmapData> background;
    try {
        background = velbric::display::Bitmap::readRawImage(file);
    } catch (const std::exception& e) {
        base::log::warning(std::string("A page's background could not be read: ") + e.what());
    }
    if (background) {
        const int left = static_cast<int>(std::lround(frame.x));
        const int top = static_cast<int>(std::lround(frame.y));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int sx = left + x;
                const int sy = top + y;
                // A frame may reach past the file. With `left` at -5, columns 0 to 4 read nothing
                // and stay transparent, and column 5 takes the file's column 0.
                if (sx >= 0 && sy >= 0 && sx < background->width() && sy < background->height()) {
                    picture->setPixel32(x, y, background->pixel(sx, sy));
                }
            }
        }
    }
    if (render != nullptr) {
        picture->draw(*render, render::Matrix::translation(kBorder, kBorder));
    }
    return picture;
}

PageTurn::PageTurn(Pages pages, bool forward, game::Delays& delays, std::function<void()> started,
                   std::function<void()> ended)
    : _pages(std::move(pages)), _forward(forward), _started(std::move(started)), _ended(std::move(ended))
{
    const auto area1 = renderOf(_pages.indexRight, kBorder);
    const auto area2 = renderOf(_pages.topicLeft, kBorder);
    const auto area3 = renderOf(_pages.topicRight, kBorder);
    const auto caption = renderOf(_pages.caption, 1);
    const Rectangle right = _pages.rightFrame->getBounds(_pages.scene);
    const Rectangle left = _pages.leftFrame->getBounds(_pages.scene);
    // The front of the turning page, its back (the topic's left page) and the page beneath.
    const auto front = compose(_pages.rightFile, right, area1.get());
    const auto back = compose(_pages.leftFile, left, area2.get());
    // Drawn after the page so that it lies on top; `captionAt` counts from this picture's corner,
    // not the scene's.
    if (caption) {
        back->draw(*caption, render::Matrix::translation(_pages.captionAt.x, _pages.captionAt.y));
    }
    base::Ref<render::Bitmap> beneath;
    if (_forward) {
        beneath = compose(_pages.rightFile, right, area3.get());
    } else {
        // The live right page stays visible beneath until the turn ends.
        beneath = base::make<render::Bitmap>(front->width(), front->height(), 0x00FFFFFFU);
    }
    _flip = base::make<velbric::pageflip::PageFlip>(*front, *back, *beneath, kSeconds, true);
    _flip->addEventListener(velbric::pageflip::PageFlip::PAGE_END_MOVED, this, [this](std::string_view) { end(); });
    const Rectangle corner = _pages.indexLeft->getBounds(_pages.scene);
    _flip->node()->setPosition(corner.x, corner.y);
    delays.after(kStartAfter, this, [this] {
        if (_forward) {
            _flip->gotoNextPage();
        } else {
            _flip->gotoPrevPage();
        }
        _pages.scene->addNode(base::Ref<velbric::core::Node>(_flip->node()));
        if (_started) {
            _started();
        }
    });
}

void PageTurn::end()
{
    // Moved out first, so a second call finds nothing to run and the function outlives the member
    // if the callback disposes this turn. No member is touched after it runs.
    auto ended = std::move(_ended);
    if (_flip) {
        // Disposing the flip ends every tween running now and takes its node away.
        _flip->dispose();
        _flip = nullptr;
    }
    if (ended) {
        ended();
    }
}

void PageTurn::onDispose()
{
    // The callbacks go before the flip, so an end event raised while the flip is disposed would
    // find nothing to call.
    _ended = nullptr;
    _started = nullptr;
    if (_flip) {
        _flip->dispose();
        _flip = nullptr;
    }
    base::Object::onDispose();
}

}  // namespace units::shared::notebook
