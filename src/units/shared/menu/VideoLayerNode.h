#pragma once

#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::menu {

/// A texture node that a video texture fills with its pictures: the menu's background video
/// layer holds one for each video it plays. Owned by that layer.
class VideoLayerNode : public velbric::ui::TextureNode, public velbric::assets::TextureHolder {
    VELBRIC_NODE(VideoLayerNode, "units.shared.menu::VideoLayerNode")
public:
    VideoLayerNode() = default;
    void setTexture(base::Ref<render::Texture> texture) override { TextureNode::setTexture(std::move(texture)); }
};

}  // namespace units::shared::menu
