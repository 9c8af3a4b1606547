/*
 * An installed source function answers alone, even while a game runs; otherwise the game decides,
 * and with neither the answer is false. Installing null hands the decision back to the game.
 */
#include "velbric/assets/RenderPath.h"

#include "velbric/core/Game.h"

namespace velbric::assets {
namespace {
bool (*gSource)() = nullptr;
}

bool nativeRenderInForce()
{
    if (gSource != nullptr) {
        return gSource();
    }
    const core::Game* game = core::Game::instance();
    return game != nullptr && game->nativeRender();
}

void setNativeRenderSource(bool (*source)())
{
    gSource = source;
}

}  // namespace velbric::assets
