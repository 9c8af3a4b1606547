#pragma once

#include <optional>

#include "render/Container.h"
#include "velbric/display/DisplayObjectBase.h"
#include "velbric/display/Geometry.h"

namespace velbric::display {

/// The engine's container render object: every node's GPU container is one, and so are `Game`
/// and its scene layer. A child render object inserted here takes this container's root, and
/// this container's node when it has none of its own. Its parent container owns it.
class Sprite : public render::Container, public DisplayObjectBase {
public:
    render::DisplayObject& addChildAt(base::Ref<render::DisplayObject> child, int index) override;
    base::Ref<render::DisplayObject> removeChildAt(int index, bool dispose = false) override;
    using render::Container::addChild;

    void setBase(render::DisplayObject* root) override;
    void setNode(core::Node* node) override;
    /// The stored root, once one is set; the walk up the tree before.
    render::DisplayObject* root() const override;

    /// A clip rectangle in this container's space (none: no clip).
    [[nodiscard]] const std::optional<Rectangle>& clip() const { return _clip; }
    void setClip(std::optional<Rectangle> rect);
    /// Shows only this part of the content, its top-left corner at the container's origin (the
    /// native path's scroll rectangle).
    [[nodiscard]] const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
    void setScrollRect(std::optional<Rectangle> rect);

protected:
    void onDispose() override;

private:
    std::optional<Rectangle> _clip;
    std::optional<Rectangle> _scrollRect;
};

}  // namespace velbric::display
