/*
 * Keeps frames in the order they were added and passes loading, unloading and forgetting on to
 * each of them; the pictures themselves live in the frames.
 */
#include "velbric/assets/TextureAtlasAnimation.h"

#include <utility>

#include "velbric/assets/TextureAtlas.h"

namespace velbric::assets {

TextureAtlasAnimation::TextureAtlasAnimation(TextureAtlas* atlas, std::string name)
    : _atlas(atlas), _name(std::move(name))
{
}

void TextureAtlasAnimation::addFrame(base::Ref<TextureAtlasRegion> region, int offsetX, int offsetY, bool mirrored)
{
    _frames.push_back(base::make<TextureAtlasFrame>(this, std::move(region), offsetX, offsetY, mirrored));
}

void TextureAtlasAnimation::loadTextures(bool nativeRender)
{
    for (const auto& frame : _frames) {
        frame->loadTexture(nativeRender);
    }
}

void TextureAtlasAnimation::unloadTextures()
{
    for (const auto& frame : _frames) {
        frame->unloadTexture();
    }
}

void TextureAtlasAnimation::forget()
{
    // Frames are told first and dropped after, so a frame still referenced elsewhere is left
    // without a picture or region.
    for (const auto& frame : _frames) {
        frame->forget();
    }
    _frames.clear();
    _atlas.reset();
    _name.clear();
}

}  // namespace velbric::assets
