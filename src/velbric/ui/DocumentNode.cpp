/*
 * Lays a document's pages out in one column and shows the part at the scroll position.
 * `setDocument` fixes each page's top and height once. After that, a change of scroll runs
 * `updatePages`, which makes or drops page textures, and then repaints, so that `render` can place
 * one image per page. Textures belong to the page list and images to the GPU side, so the images
 * can be rebuilt without drawing the pages again.
 */
#include "velbric/ui/DocumentNode.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "platform/Media.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Sprite.h"

namespace velbric::ui {
namespace {

constexpr render::Color kBackdrop = 0x808080;
/// Pages within this many view heights above or below the view are drawn; pages further than
/// `kReleaseViews` are let go. The gap between the two keeps a page from flickering in and out.
constexpr float kDrawViews = 1;
constexpr float kReleaseViews = 2;

}  // namespace

DocumentNode::DocumentNode()
{
    setTouchInternalListener(true);
}

void DocumentNode::setDocument(base::Ref<platform::Document> document, float width, float height)
{
    if (width <= 0 || height <= 0) {
        throw base::ArgumentError("DocumentNode.setDocument(): size - not positive");
    }
    // Must run before the list is cleared, which would drop the references without disposing the
    // textures.
    releasePages();
    _pages.clear();
    _document = std::move(document);
    _width = width;
    _height = height;
    _scrollY = 0;
    _contentHeight = 0;
    if (_document) {
        const int count = _document->pages();
        for (int i = 0; i < count; ++i) {
            const double pageWidth = _document->pageWidth(i);
            // Scales the page to the view's width: a 600 x 800 page in a view 300 wide becomes 400
            // high. A page without width gets height 0, which also keeps `updatePages` from
            // dividing by that width.
            const float pageHeight =
                pageWidth > 0 ? static_cast<float>(_document->pageHeight(i) * width / pageWidth) : 0.0F;
            // The gap goes before every page but the first: two pages 400 high have their tops at
            // 0 and 408, and the content is 808 high.
            if (i > 0) {
                _contentHeight += kPageGap;
            }
            _pages.push_back({_contentHeight, pageHeight, nullptr});
            _contentHeight += pageHeight;
        }
    }
    clipping().setTo(0, 0, width, height);
    updatePages();
    repaint();
}

void DocumentNode::open(const std::string& path, float width, float height)
{
    setDocument(platform::media().documents().open(path), width, height);
}

void DocumentNode::setScrollY(float value)
{
    const float limit = std::max(0.0F, _contentHeight - _height);
    // The limit for 808 of content in a view 600 high is 208. NaN would pass through `clamp`, so a
    // value that is not finite keeps the old position.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0F, limit) : _scrollY;
    if (clamped == _scrollY) {
        return;
    }
    _scrollY = clamped;
    updatePages();
    repaint();
}

float DocumentNode::pageTop(int page) const
{
    return base::at(_pages, static_cast<std::size_t>(page)).top;
}

bool DocumentNode::pageRendered(int page) const
{
    return base::at(_pages, static_cast<std::size_t>(page)).texture != nullptr;
}

void DocumentNode::close()
{
    // The callback may give up the owner's reference, and this one keeps the node alive until it
    // returns.
    const base::Ref<DocumentNode> hold(this);
    _onClose();
}

void DocumentNode::onTouchEvent(core::TouchEvent& event)
{
    if (disposed()) {
        return;
    }
    const core::Touch& touch = event.touch();
    if (touch.isMoved()) {
        // Dragging down lowers the scroll position, so the pages follow the finger.
        setScrollY(_scrollY - (touch.globalY() - touch.previousGlobalY()));
    }
}

bool DocumentNode::onScroll(float /*dx*/, float dy)
{
    if (!_document || dy == 0) {
        return false;
    }
    setScrollY(_scrollY - dy);
    // True even at either end, where the clamped position does not change.
    return true;
}

// With a view 600 high scrolled to 1000, pages touching 400 to 2200 are drawn and those wholly
// outside -200 to 2800 are released. The images may still hold a released texture, so the callers
// repaint afterwards.
void DocumentNode::updatePages()
{
    const float drawTop = _scrollY - kDrawViews * _height;
    const float drawBottom = _scrollY + (1 + kDrawViews) * _height;
    const float keepTop = _scrollY - kReleaseViews * _height;
    const float keepBottom = _scrollY + (1 + kReleaseViews) * _height;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Page& page = _pages[i];
        const float bottom = page.top + page.height;
        if (page.texture && (bottom < keepTop || page.top > keepBottom)) {
            page.texture->dispose();
            page.texture = nullptr;
        } else if (!page.texture && page.height > 0 && bottom >= drawTop && page.top <= drawBottom) {
            const int index = static_cast<int>(i);
            const platform::Pixels pixels = _document->render(index, _width / _document->pageWidth(index));
            page.texture = render::Texture::fromPixels(pixels.width, pixels.height, pixels.rgba);
        }
    }
}

void DocumentNode::releasePages()
{
    for (Page& page : _pages) {
        if (page.texture) {
            page.texture->dispose();
            page.texture = nullptr;
        }
    }
}

void DocumentNode::createGpu()
{
    // Added before any page image, so it lies behind them. Its real size is set in `render`.
    _backdrop = base::make<display::Quad>(1, 1, kBackdrop);
    getGpu()->addChild(_backdrop);
}

void DocumentNode::disposeGpu()
{
    _backdrop = nullptr;
    _images.clear();
}

void DocumentNode::render()
{
    if (!_backdrop) {
        return;
    }
    _backdrop->setWidth(std::max(_width, 1.0F));
    _backdrop->setHeight(std::max(_height, 1.0F));
    // Images are only ever added here. After a change to a shorter document, the surplus ones stay
    // and get no texture below.
    while (_images.size() < _pages.size()) {
        _images.push_back(base::make<display::Image>());
        getGpu()->addChild(_images.back());
    }
    for (std::size_t i = 0; i < _images.size(); ++i) {
        display::Image& image = *_images[i];
        const Page* page = i < _pages.size() ? &_pages[i] : nullptr;
        image.setTexture(page != nullptr ? page->texture : nullptr);
        if (page != nullptr && page->texture && page->texture->width() > 0) {
            // Scales from the texture's real size, so the page fills its place in the layout even
            // if the drawn pixels were rounded.
            image.setScaleX(_width / static_cast<float>(page->texture->width()));
            image.setScaleY(page->height / static_cast<float>(page->texture->height()));
            image.setY(page->top - _scrollY);
        }
    }
}

void DocumentNode::onDispose()
{
    releasePages();
    _pages.clear();
    _document = nullptr;
    _onClose = {};
    Node::onDispose();
}

}  // namespace velbric::ui
