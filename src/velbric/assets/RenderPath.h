#pragma once

namespace velbric::assets {

/// Whether the native render path is in force (`Game.nativeRender`). Assets ask it when they load
/// and draw; the game installs its own answer at start-up, and until then it is the GPU path.
bool nativeRenderInForce();
void setNativeRenderSource(bool (*source)());

}  // namespace velbric::assets
