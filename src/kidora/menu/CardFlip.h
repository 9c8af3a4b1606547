#pragma once

#include "base/Object.h"
#include "base/Ref.h"

namespace render {
class Image;
class Sprite3D;
class Texture;
}  // namespace render
namespace tween {
class Number;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace kidora::menu {

/// Turns the unit card over in 3D: the side shown and the side turned to are drawn into
/// pictures at the screen's resolution, each put on a sprite that turns about the card's
/// vertical centre line, and the sprites swap when the card stands edge-on. A flip started while
/// another runs turns from the picture that one was turning to. Owned by the first page.
class CardFlip : public base::Object {
public:
    /// Flips inside `holder` (emptied at every flip), drawing the sides at `scale` pixels a unit.
    CardFlip(velbric::core::NodeGroup& holder, float scale);

    /// Turns from what the card shows (the picture of the last flip, else `front`) to `to`;
    /// `toUnit` turns forwards to a unit, otherwise back to the front.
    void flip(velbric::core::Node& front, velbric::core::Node& to, bool toUnit);
    /// Draws the side that the card shows, or is turning to, again: `side` has changed in place.
    /// Nothing when the card shows no picture.
    void redraw(velbric::core::Node& side);
    /// Whether a turn is running.
    [[nodiscard]] bool turning() const;
    /// Releases the picture on the card 1 s from now (the card is left for another scene).
    void releaseSoon();
    /// Draws a node (whether shown or not) into a picture of its bounds.
    [[nodiscard]] base::Ref<render::Texture> picture(velbric::core::Node& node) const;

protected:
    void onDispose() override;

private:
    void turned();

    base::Weak<velbric::core::NodeGroup> _holder;
    float _scale;
    bool _toUnit = true;
    bool _switched = false;
    base::Ref<render::Texture> _current;  // The picture the last flip turned to.
    base::Ref<render::Sprite3D> _outgoing;
    base::Ref<render::Sprite3D> _incoming;
    base::Ref<render::Image> _incomingImage;  // The picture on `_incoming`, mirrored.
    base::Ref<velbric::core::Node> _outgoingNode;
    base::Ref<velbric::core::Node> _incomingNode;
    base::Ref<tween::Number> _angle;
};

}  // namespace kidora::menu
