#pragma once

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "velbric/display/Geometry.h"

namespace velbric::core {
class Node;
class NodeGroup;
class TouchEvent;
}  // namespace velbric::core

namespace units::shared::storymaker {

class Editor;

/// A drag over the story page: a sticker picked up from the page, or a copy of a sticker or
/// place that a dock tab pulls out (and moves itself). The node follows the finger, stays inside
/// the page, faces the way it moves and dims over the corners, the dock and the dock's
/// shoulders. At the end of the touch it lands (a sticker on the page, a place as the page's
/// place), goes when dimmed, or flies off and fades when flicked. Owned by the editor, whose
/// drag layer it holds for what moves.
class StickerDrag {
public:
    // Flicking a dragged sticker away.
    static constexpr double DELETE_TIMESTAMP = 0.05;
    static constexpr float DELETE_DISTANCE2 = 900;
    static constexpr float DELETE_FADE_DISTANCE = 500;
    static constexpr float DELETE_FADE_SPEED = 1000;
    /// Seconds of a drag before its steps count as a flick.
    static constexpr double kFlickDelay = 1;
    static constexpr float kPlacePreviewScale = 0.75f;

    explicit StickerDrag(Editor& editor);

    /// Whether a node with bounds `b` (design units) dims, so that letting it go deletes it: a
    /// small one over a top corner, one reaching down into the dock, or one low enough to touch
    /// the dock's shoulders that overlaps the dock's middle by less than 50.
    [[nodiscard]] static bool inDeleteZone(const velbric::display::Rectangle& b);

    /// The group above the page that holds what is dragged and what flies off.
    [[nodiscard]] velbric::core::NodeGroup& layer() const { return *_layer; }

    /// Starts a drag of `node`, or with none goes on with the drag under way, up to and
    /// including the touch's end.
    void follow(const velbric::core::TouchEvent& event, const base::Ref<velbric::core::Node>& node = nullptr);
    /// Starts a drag of a sticker on the page, which the editor's touches then move.
    void pickUp(const velbric::core::TouchEvent& event, const base::Ref<velbric::core::Node>& sticker);
    /// Whether a page sticker is being dragged.
    [[nodiscard]] bool pageDragUnderWay() const { return _drag.node() != nullptr && _ofPage; }

private:
    void drop(velbric::core::Node& node);
    void flick(velbric::core::Node& node);

    Editor& _editor;
    base::Ref<velbric::core::NodeGroup> _layer;
    Drag _drag;
    /// Whether the drag under way is of a page sticker, which the scene's touches move (a copy
    /// pulled out of the dock is moved by its tab).
    bool _ofPage = false;
    double _timestamp = 0;
    velbric::display::Point _deleteInc{};
    double _deleteTimestamp = 0;
};

}  // namespace units::shared::storymaker
