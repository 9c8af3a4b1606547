#pragma once

#include "velbric/display/DisplayContainer.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// The engine's container render object: every node's GPU container is one, and so are `Game`
/// and its scene layer. A child render object inserted here takes this container's root, and
/// this container's node when it has none of its own. Its parent container owns it.
class Sprite : public DisplayContainer, public DisplayObjectBase {
public:
    DisplayObject& addChildAt(base::Ref<DisplayObject> child, int index) override;
    base::Ref<DisplayObject> removeChildAt(int index, bool dispose = false) override;
    using DisplayContainer::addChild;

    void setBase(DisplayObject* root) override;
    void setNode(core::Node* node) override;
    DisplayObject* root() const override { return base(); }

protected:
    void onDispose() override;
};

}  // namespace velbric::display
