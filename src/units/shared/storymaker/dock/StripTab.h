#pragma once

#include <cstdint>
#include <optional>

#include "base/Ref.h"
#include "units/shared/storymaker/dock/Rollover.h"
#include "units/shared/storymaker/dock/Tab.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker::dock {

/// What the sticker strips and the places strip share: a strip of thumbnails in a window of the
/// tab, scrolled by dragging sideways or by holding one of two arrows, a preview of the pressed
/// thumbnail, and a copy pulled up or down out of the strip into the editor's page. The
/// subclasses make the thumbnails and say which node of a touch is which thumbnail. The strip
/// is not clipped: what lies beyond the window is drawn beneath the tab's own nodes. Owned by
/// the dock.
class StripTab : public Tab {
public:
    static constexpr double SCROLL_SPEED = 500;
    static constexpr std::int32_t DRAG_NONE = 0;
    static constexpr std::int32_t DRAG_SCROLL = 1;
    static constexpr std::int32_t DRAG_SCENE = 2;
    /// Design units a press must travel sideways to scroll, or up or down to pull a copy.
    static constexpr float kScrollDistance = 50;
    static constexpr float kPullDistance = 25;
    /// The gap between a thumbnail and the window's top and bottom edges, design units.
    static constexpr float THUMBNAIL_MARGIN_V = 4;

    void setData(Editor& editor, data::StoryMakerExtendedData& data) override;
    void update(double elapsed) override;
    /// Ends the current preview at once; nothing when none was started.
    void stopRollover();

    [[nodiscard]] velbric::core::NodeGroup& container() const { return *_container; }
    [[nodiscard]] velbric::core::NodeGroup& rolloverContainer() const { return *_rolloverContainer; }
    [[nodiscard]] Rollover* rollover() const { return _rollover.get(); }
    /// The strip's window in the tab's space.
    [[nodiscard]] const velbric::display::Rectangle& window() const { return _window; }
    /// Moves the strip by `dx` within its limits and sets the arrows.
    void updateScroll(float dx);

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    StripTab() = default;

    /// Makes the thumbnails in the strip and returns the right edge of the last one.
    virtual float buildThumbnails() = 0;
    /// The thumbnail node whose touch began on `touched` (none: not a thumbnail).
    [[nodiscard]] virtual velbric::core::Node* thumbnailOf(velbric::core::Node& touched) const = 0;
    /// Starts the preview of a pressed thumbnail (a `Rollover`).
    virtual base::Ref<Rollover> preview(velbric::core::Node& thumbnail) = 0;
    /// A fresh node of the thumbnail's record for the editor to drag into the page.
    [[nodiscard]] virtual base::Ref<velbric::core::Node> pullCopy(velbric::core::Node& thumbnail) const = 0;
    /// Plays the arrows' click.
    void playArrowSound();

private:
    base::Ref<velbric::core::Node> _viewport;
    velbric::display::Rectangle _window{};
    base::Ref<velbric::ui::SequenceNode> _scrollLeft;
    base::Ref<velbric::ui::SequenceNode> _scrollRight;
    base::Ref<velbric::core::NodeGroup> _container;
    base::Ref<velbric::core::NodeGroup> _rolloverContainer;
    float _containerScrollLimit = 0;
    std::int32_t _scrollDir = 0;
    bool _scrollPressed = false;
    base::Ref<Rollover> _rollover;
    std::int32_t _dragMode = DRAG_NONE;
    std::optional<velbric::display::Point> _dragBeganPoint;
    /// The node the current touch began on, untouchable until the touch ends.
    base::Weak<velbric::core::Node> _touched;
};

}  // namespace units::shared::storymaker::dock
