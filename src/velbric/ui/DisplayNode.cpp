/*
 * Puts a given sprite into the node's native container when that is built. Teardown empties the
 * sprite, takes it out and drops it, so a rebuild needs a new `setDisplay`.
 */
#include "velbric/ui/DisplayNode.h"

namespace velbric::ui {

void DisplayNode::setDisplay(base::Ref<display::Sprite> sprite)
{
    _display = std::move(sprite);
    repaint();
}

void DisplayNode::duplicateProperties(Node& copy) const
{
    Node::duplicateProperties(copy);
    static_cast<DisplayNode&>(copy)._display = _display;
}

void DisplayNode::createNative()
{
    if (_display && getNative() != nullptr) {
        getNative()->addChild(_display);
    }
}

void DisplayNode::disposeNative()
{
    if (!_display) {
        return;
    }
    while (_display->numChildren() > 0) {
        _display->removeChildAt(0);
    }
    // Copies share the sprite, so it may sit in another node's container.
    if (getNative() != nullptr && _display->parent() == getNative()) {
        getNative()->removeChild(*_display);
    }
    _display = nullptr;
}

}  // namespace velbric::ui
