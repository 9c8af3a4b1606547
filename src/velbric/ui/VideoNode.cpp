/*
 * Shows a video by making its native image the child of the node's native container, swapped on
 * each render.
 */
#include "velbric/ui/VideoNode.h"

#include "velbric/display/Sprite.h"

namespace velbric::ui {

void VideoNode::setVideo(base::Ref<assets::Video> video)
{
    _video = std::move(video);
    repaint();
}

void VideoNode::duplicateProperties(Node& copy) const
{
    Node::duplicateProperties(copy);
    static_cast<VideoNode&>(copy)._video = _video;
}

void VideoNode::render()
{
    display::Sprite* native = getNative();
    if (native == nullptr) {
        return;  // The GPU path: nothing to show.
    }
    // The earlier image goes first, so images do not pile up and a cleared video leaves the
    // container empty.
    if (native->numChildren() > 0) {
        native->removeChildAt(0);
    }
    if (_video && _video->nativeVideo() != nullptr) {
        native->addChild(_video->nativeVideo()->image());
    }
}

}  // namespace velbric::ui
