#pragma once

#include <cstdint>
#include <functional>

#include "render/Mesh.h"
#include "render/Texture.h"
#include "velbric/display/DisplayObjectBase.h"
#include "velbric/display/Geometry.h"

namespace velbric::display {

/// A textured image render object, tinted by a colour. Image-like nodes put one into their
/// container; its container owns it, the texture is shared.
class Image : public render::Image, public DisplayObjectBase {
public:
    /// Tests a hit inside the bounds (bounds, point in the image's space, margin). The bounds are
    /// shared by every image and valid only during the call.
    using HitFunction = std::function<bool(const Rectangle&, const Point&, int)>;

    /// The shared 1 x 1 textures, made once and never released: opaque white (plain rectangles
    /// stretched by their scale), and empty (what an image without a texture shows, hidden).
    static render::Texture& pixelTexture();
    static render::Texture& nullTexture();

    explicit Image(const base::Ref<render::Texture>& texture = nullptr);

    /// None shows the empty texture and hides the image; a texture shows it at its natural size.
    void setTexture(base::Ref<render::Texture> texture) override;
    /// Only the low 24 bits count.
    [[nodiscard]] std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color);
    [[nodiscard]] const HitFunction& hitFunction() const { return _hitFunction; }
    void setHitFunction(HitFunction fn) { _hitFunction = std::move(fn); }
    [[nodiscard]] int hitTouchMargin() const { return _margin; }
    void setHitTouchMargin(int margin) { _margin = margin; }

    render::DisplayObject* hitTest(render::Point local) override;
    render::DisplayObject* root() const override;

protected:
    void onDispose() override;

private:
    std::uint32_t _color = 0xFFFFFF;
    HitFunction _hitFunction;
    int _margin = 10;
};

}  // namespace velbric::display
