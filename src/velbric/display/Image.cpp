/*
 * Shows a texture, or a hidden empty one in its place, and tests touches against the image's
 * bounds. Each hit test overwrites the same shared bounds, so a hit function must copy what it
 * wants to keep and must not start another image's test while it still reads them.
 */
#include "velbric/display/Image.h"

#include <array>
#include <cmath>

namespace velbric::display {
namespace {

// Shared by every hit test, so that testing allocates nothing.
Rectangle gBounds;
Rectangle gTouchSquare;

}  // namespace

render::Texture& Image::pixelTexture()
{
    // Never freed: at exit the release pool may already be gone.
    static const auto* texture = new base::Ref<render::Texture>([] {
        const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
        return render::Texture::fromPixels(1, 1, white);
    }());
    return **texture;
}

render::Texture& Image::nullTexture()
{
    static const auto* texture = new base::Ref<render::Texture>(render::Texture::empty(1, 1));
    return **texture;
}

Image::Image(const base::Ref<render::Texture>& texture) : render::Image(texture ? texture : base::ref(&nullTexture()))
{
    setVisible(texture != nullptr);
}

void Image::setTexture(base::Ref<render::Texture> texture)
{
    render::Texture* wanted = texture ? texture.get() : &nullTexture();
    // Setting the texture already shown stops here and leaves the visibility as it stands.
    if (wanted == this->texture().get()) {
        return;
    }
    render::Image::setTexture(base::ref(wanted));
    setVisible(texture != nullptr);
}

void Image::setColor(std::uint32_t color)
{
    // The mask comes before the comparison, so 0xFF112233 after 0x112233 counts as no change.
    color &= 0xFFFFFFu;
    if (color != _color) {
        _color = color;
        render::Image::setColor(color);
    }
}

render::DisplayObject* Image::hitTest(render::Point local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    gBounds = getBounds(this);
    // The one-pixel texture is stretched by its scale, so bounds and point are scaled together: at
    // scale 200 x 50 the point (0.5, 0.5) becomes (100, 25) in a 200 x 50 box.
    if (texture().get() == &pixelTexture()) {
        gBounds.x *= scaleX();
        gBounds.width *= scaleX();
        gBounds.y *= scaleY();
        gBounds.height *= scaleY();
        local.x *= scaleX();
        local.y *= scaleY();
    }
    bool passed = false;
    if (_margin > 0) {
        // For an ordinary texture at scale 2, a margin of 10 becomes 5 local units either side of
        // the point, a square 10 wide. The absolute value keeps it positive when the image is
        // mirrored.
        const float mx = static_cast<float>(_margin) / std::abs(scaleX());
        const float my = static_cast<float>(_margin) / std::abs(scaleY());
        gTouchSquare = {local.x - mx, local.y - my, 2 * mx, 2 * my};
        passed = gTouchSquare.intersects(gBounds);
    } else {
        passed = gBounds.contains(local);
    }
    if (!passed) {
        return nullptr;
    }
    // The hit function can only narrow the result, since a point that missed the bounds has
    // already returned.
    if (_hitFunction && !_hitFunction(gBounds, local, _margin)) {
        return nullptr;
    }
    return this;
}

render::DisplayObject* Image::root() const
{
    render::DisplayObject* stored = base();
    return stored != nullptr ? stored : render::Image::root();
}

void Image::onDispose()
{
    render::Image::onDispose();
    forget();
}

}  // namespace velbric::display
