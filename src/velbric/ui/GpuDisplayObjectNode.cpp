/*
 * Keeps one display object as the child of the node's GPU container, swaps it on each render and
 * disposes it with the node. The native hooks throw, as there is no native form to show.
 */
#include "velbric/ui/GpuDisplayObjectNode.h"

#include <string>

#include "base/Error.h"
#include "velbric/display/Sprite.h"

namespace velbric::ui {

void GpuDisplayObjectNode::setDisplayObject(base::Ref<render::DisplayObject> object)
{
    _displayObject = std::move(object);
    repaint();
}

void GpuDisplayObjectNode::render()
{
    display::Sprite* gpu = getGpu();
    if (gpu == nullptr) {
        return;
    }
    // This node adds nothing else to the container, so index 0 is the object shown last.
    if (gpu->numChildren() > 0) {
        gpu->removeChildAt(0);  // Taken out, not destroyed: its owner may keep it.
    }
    if (_displayObject) {
        gpu->addChild(_displayObject);
    }
}

void GpuDisplayObjectNode::createNative()
{
    throw base::Error(std::string(kClassName) + ".createNative(): not supported");
}

void GpuDisplayObjectNode::disposeNative()
{
    throw base::Error(std::string(kClassName) + ".disposeNative(): not supported");
}

void GpuDisplayObjectNode::onDispose()
{
    if (_displayObject) {
        _displayObject->dispose();
        _displayObject = nullptr;
    }
    Node::onDispose();
}

}  // namespace velbric::ui
