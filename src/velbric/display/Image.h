#pragma once

#include <cstdint>
#include <functional>

#include "velbric/display/DisplayObject.h"
#include "velbric/display/DisplayObjectBase.h"
#include "velbric/display/Texture.h"

namespace velbric::display {

/// A textured image render object, tinted by a colour. Image-like nodes put one into their
/// container; its container owns it, the texture is shared.
class Image : public DisplayObject, public DisplayObjectBase {
public:
    /// Tests a hit inside the bounds (bounds, point in the image's space, margin).
    using HitFunction = std::function<bool(const Rectangle&, const Point&, int)>;

    /// The shared 1 x 1 textures, made once at start-up and never released.
    static Texture& pixelTexture();
    static Texture& nullTexture();

    explicit Image(base::Ref<Texture> texture = nullptr);

    [[nodiscard]] Texture& texture() const { return *_texture; }
    void setTexture(base::Ref<Texture> texture);
    [[nodiscard]] std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color);
    [[nodiscard]] const HitFunction& hitFunction() const { return _hitFunction; }
    void setHitFunction(HitFunction fn) { _hitFunction = std::move(fn); }
    [[nodiscard]] int hitTouchMargin() const { return _margin; }
    void setHitTouchMargin(int margin) { _margin = margin; }
    /// The natural size of the texture; scale it through scaleX and scaleY.
    void setSize(float width, float height);

    DisplayObject* hitTest(Point local) override;
    Rectangle localBounds() const override { return {0, 0, _width, _height}; }
    DisplayObject* root() const override { return base(); }

protected:
    void onDispose() override;

private:
    base::Ref<Texture> _texture;
    std::uint32_t _color = 0xFFFFFF;
    HitFunction _hitFunction;
    int _margin = 10;
    float _width = 1;
    float _height = 1;
};

}  // namespace velbric::display
