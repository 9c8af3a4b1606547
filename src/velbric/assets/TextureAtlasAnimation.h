#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/TextureAtlasFrame.h"

namespace velbric::assets {

class TextureAtlas;

/// A named frame list of an atlas, in file order. A frame animation steps through one, a font
/// keeps its glyphs in one. Owned by its atlas.
class TextureAtlasAnimation : public base::Object {
public:
    TextureAtlasAnimation(TextureAtlas* atlas, std::string name);

    [[nodiscard]] TextureAtlas* atlas() const noexcept { return _atlas.peek(); }
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] const std::vector<base::Ref<TextureAtlasFrame>>& frames() const noexcept { return _frames; }

    // Engine-internal.
    void addFrame(base::Ref<TextureAtlasRegion> region, int offsetX, int offsetY, bool mirrored = false);
    void loadTextures(bool nativeRender);
    void unloadTextures();
    void forget();

private:
    base::Weak<TextureAtlas> _atlas;
    std::string _name;
    std::vector<base::Ref<TextureAtlasFrame>> _frames;
};

}  // namespace velbric::assets
