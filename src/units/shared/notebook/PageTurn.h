#pragma once

#include <functional>
#include <string>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "velbric/display/Geometry.h"

namespace render {
class Bitmap;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::pageflip {
class PageFlip;
}

namespace units::shared::notebook {

/// One turn of a notebook's page between the right index page and a topic's pages, drawn by the
/// engine's page flip over pictures of the live pages. Each page picture is the page's background
/// file (the stage's grid, so a page's bounds cut it out) with the page's render over it, less a
/// border of `kBorder` units that the file fills; the caption copy, when given, is painted onto
/// the topic's left page. The pictures live for the turn only. Owned by the notebook while it
/// turns; `ended` runs once at the end of the turn, after which the flip is gone.
class PageTurn : public base::Object {
public:
    /// Units at each edge of a page taken from its background file instead of its render.
    static constexpr float kBorder = 20;
    /// How long the turn lasts, seconds, and the pause before it starts.
    static constexpr double kSeconds = 1.5;
    static constexpr double kStartAfter = 0.1;

    struct Pages {
        velbric::core::NodeGroup* scene = nullptr;
        /// The right index page, the topic's left and right pages.
        velbric::core::Node* indexRight = nullptr;
        velbric::core::Node* topicLeft = nullptr;
        velbric::core::Node* topicRight = nullptr;
        /// The left index page, whose corner places the flip, and the two background nodes
        /// whose bounds frame the pages.
        velbric::core::Node* indexLeft = nullptr;
        velbric::core::Node* leftFrame = nullptr;
        velbric::core::Node* rightFrame = nullptr;
        /// The background files, raw pictures on the stage's grid.
        std::string leftFile;
        std::string rightFile;
        /// The caption copy and where it lands on the topic's left page; none: no caption.
        velbric::core::Node* caption = nullptr;
        velbric::display::Point captionAt{};
    };

    /// Makes the pictures now (the pages must show what the turn is to show); the turn starts
    /// `kStartAfter` seconds later on the notebook's `delays`, when `started` runs (after the flip
    /// is added on top).
    PageTurn(Pages pages, bool forward, game::Delays& delays, std::function<void()> started,
             std::function<void()> ended);

    [[nodiscard]] bool forward() const noexcept { return _forward; }
    [[nodiscard]] velbric::pageflip::PageFlip* flip() const noexcept { return _flip.get(); }

    /// A picture of `frame` (in the scene's space) cut from the raw picture `file`, with `render`
    /// drawn at (`kBorder`, `kBorder`) over it; transparent where the file holds nothing.
    [[nodiscard]] static base::Ref<render::Bitmap> compose(const std::string& file,
                                                           const velbric::display::Rectangle& frame,
                                                           const render::Bitmap* render);

protected:
    void onDispose() override;

private:
    void end();

    Pages _pages;
    bool _forward;
    std::function<void()> _started;
    std::function<void()> _ended;
    base::Ref<velbric::pageflip::PageFlip> _flip;
};

}  // namespace units::shared::notebook
