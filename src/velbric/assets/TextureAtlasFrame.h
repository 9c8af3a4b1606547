#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "render/Texture.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/display/BitmapData.h"

namespace velbric::display {
class Bitmap;
class Image;
}  // namespace velbric::display

namespace velbric::assets {

class TextureAtlasAnimation;

/// One picture of an atlas: a region of a page, shown as it is or mirrored left to right (a
/// figure's mirrored twin shares its regions), and the offset of the region's top-left corner
/// from the frame's origin. Owned by its frame list; owns the picture made at load.
class TextureAtlasFrame : public base::Object {
public:
    TextureAtlasFrame(TextureAtlasAnimation* animation, base::Ref<TextureAtlasRegion> region, int offsetX, int offsetY,
                      bool mirrored = false);

    [[nodiscard]] TextureAtlasAnimation* animation() const noexcept { return _animation.peek(); }
    [[nodiscard]] const base::Ref<TextureAtlasRegion>& region() const noexcept { return _region; }
    [[nodiscard]] int offsetX() const noexcept { return _offsetX; }
    [[nodiscard]] int offsetY() const noexcept { return _offsetY; }
    [[nodiscard]] bool mirrored() const noexcept { return _mirrored; }
    /// Native path: a copy of the region's pixels, made at load.
    [[nodiscard]] const base::Ref<display::BitmapData>& bitmapData() const noexcept { return _bitmap; }
    /// Whether the frame holds a picture, and for which render path it was made.
    [[nodiscard]] bool hasPicture() const noexcept { return _hasPicture; }
    [[nodiscard]] bool pictureNative() const noexcept { return _native; }

    /// GPU path: the frame's own texture of the region; native path: the shared white pixel.
    [[nodiscard]] const base::Ref<render::Texture>& texture() const noexcept { return _texture; }

    /// Whether (x, y), in the frame's region as it is shown, hits the region; see
    /// `TextureAtlasRegion::hitTest`.
    [[nodiscard]] bool hitTest(int x, int y, bool bitmask = true, int range = 0) const;

    /// Draws the frame into either target (each may be none) so that the frame point (pivotX,
    /// pivotY) falls on the targets' origin. Loads the atlas first when it is not loaded for the
    /// render path in force. A bitmap target needs the native path.
    void render(display::Image* image, display::Bitmap* bitmap, int pivotX = 0, int pivotY = 0,
                std::uint32_t color = 0xFFFFFF, bool smoothing = true);
    /// Draws the region placed against the origin by an alignment (17 is top left).
    void renderAlign(display::Image* image, display::Bitmap* bitmap, int align = 17, std::uint32_t color = 0xFFFFFF,
                     bool smoothing = true);

    // Engine-internal.
    void loadTexture(bool nativeRender);
    void unloadTexture();
    void forget();

private:
    base::Weak<TextureAtlasAnimation> _animation;
    base::Ref<TextureAtlasRegion> _region;
    int _offsetX;
    int _offsetY;
    bool _mirrored;
    bool _hasPicture = false;
    bool _native = false;
    base::Ref<display::BitmapData> _bitmap;
    base::Ref<render::Texture> _texture;
};

}  // namespace velbric::assets
