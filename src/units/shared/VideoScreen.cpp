/*
 * Puts a new video in place of whatever a holder shows and wires its frames to a fresh texture
 * node.
 */
#include "units/shared/VideoScreen.h"

#include "base/Ref.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared {

void showVideo(velbric::core::NodeGroup& holder, velbric::assets::Video& video, std::int32_t loops)
{
    video.setVolume(0);
    holder.removeNodes(true);
    velbric::assets::VideoManager::stop();
    video.play(loops, false);
    auto picture = base::make<velbric::ui::TextureNode>();
    // A video that is not a VideoTexture still plays, but the node added below is not linked to
    // it.
    if (auto* texture = dynamic_cast<velbric::assets::VideoTexture*>(&video)) {
        texture->setContainer(picture.get());
    }
    holder.addNode(picture);
    skipNextFrame();
}

void skipNextFrame()
{
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
}

}  // namespace units::shared
