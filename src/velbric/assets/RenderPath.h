#pragma once

namespace velbric::assets {

/// Whether the native render path is in force: the game's `nativeRender`, or the GPU path while
/// there is no game. Assets ask it when they load and draw; tests may install their own answer.
bool nativeRenderInForce();
void setNativeRenderSource(bool (*source)());

}  // namespace velbric::assets
