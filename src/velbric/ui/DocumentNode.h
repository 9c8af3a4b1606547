#pragma once

#include <string>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "platform/Documents.h"
#include "render/Texture.h"
#include "velbric/core/Node.h"
#include "velbric/display/Image.h"
#include "velbric/display/Quad.h"

namespace velbric::ui {

/// Shows a document's pages one under the other at the view's width, in a view of a given size
/// that scrolls by drag and by the wheel. A page is drawn when it comes near the view and let go
/// when it is far from it, so a long guide costs only the pages around what is shown. Made in
/// code by the unit menus, which own it and draw their own close button that calls `close`.
class DocumentNode : public core::Node {
    VELBRIC_NODE(DocumentNode, "velbric.ui::DocumentNode")
public:
    /// The space between two pages, in pixels.
    static constexpr float kPageGap = 8;

    DocumentNode();

    /// Shows `document` in a view of `width` x `height` pixels, scrolled to its top.
    void setDocument(base::Ref<platform::Document> document, float width, float height);
    /// Opens the file with the device's documents and shows it; throws `platform::MediaError`
    /// when it cannot.
    void open(const std::string& path, float width, float height);
    [[nodiscard]] const base::Ref<platform::Document>& document() const noexcept { return _document; }

    [[nodiscard]] float width() const noexcept { return _width; }
    [[nodiscard]] float height() const noexcept { return _height; }
    /// The height of all pages and the gaps between them.
    [[nodiscard]] float contentHeight() const noexcept { return _contentHeight; }
    /// How far the pages are scrolled up, from 0 to `contentHeight() - height()` (0 when they fit).
    [[nodiscard]] float scrollY() const noexcept { return _scrollY; }
    void setScrollY(float value);
    /// The top of page `page` in the content, and whether it is drawn now.
    [[nodiscard]] float pageTop(int page) const;
    [[nodiscard]] bool pageRendered(int page) const;

    /// Runs when the view is closed; the owner disposes the node there if it wants to.
    void setCloseCallback(base::Task callback) { _onClose = std::move(callback); }
    void close();

    void onTouchEvent(core::TouchEvent& event) override;
    bool onScroll(float dx, float dy) override;

protected:
    void render() override;
    void createGpu() override;
    void disposeGpu() override;
    void createNative() override {}
    void disposeNative() override {}
    void onDispose() override;

private:
    struct Page {
        float top = 0;
        float height = 0;
        base::Ref<render::Texture> texture;
    };
    /// Draws the pages near the view and lets go of those far from it.
    void updatePages();
    void releasePages();

    base::Ref<platform::Document> _document;
    std::vector<Page> _pages;
    float _width = 0;
    float _height = 0;
    float _contentHeight = 0;
    float _scrollY = 0;
    base::Task _onClose;
    base::Ref<display::Quad> _backdrop;
    std::vector<base::Ref<display::Image>> _images;
};

}  // namespace velbric::ui
