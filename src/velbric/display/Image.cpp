#include "velbric/display/Image.h"

#include <cmath>

namespace velbric::display {
namespace {

// Shared by every hit test, so that testing allocates nothing.
Rectangle gBounds;
Rectangle gTouchSquare;

}  // namespace

Texture& Image::pixelTexture()
{
    static const base::Ref<Texture> texture = base::make<Texture>(1.0f, 1.0f);
    return *texture;
}

Texture& Image::nullTexture()
{
    static const base::Ref<Texture> texture = base::make<Texture>(1.0f, 1.0f);
    return *texture;
}

Image::Image(base::Ref<Texture> texture)
{
    setVisible(texture != nullptr);
    _texture = texture ? std::move(texture) : base::ref(&nullTexture());
    _width = _texture->width();
    _height = _texture->height();
}

void Image::setTexture(base::Ref<Texture> texture)
{
    Texture* wanted = texture ? texture.get() : &nullTexture();
    if (wanted == _texture.get()) {
        return;
    }
    setVisible(texture != nullptr);
    _texture = base::ref(wanted);
    _width = wanted->width();
    _height = wanted->height();
}

void Image::setColor(std::uint32_t color)
{
    _color = color & 0xFFFFFFu;
}

void Image::setSize(float width, float height)
{
    _width = width;
    _height = height;
}

DisplayObject* Image::hitTest(Point local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    gBounds = localBounds();
    if (_texture.get() == &pixelTexture()) {
        gBounds.x *= scaleX();
        gBounds.width *= scaleX();
        gBounds.y *= scaleY();
        gBounds.height *= scaleY();
        local.x *= scaleX();
        local.y *= scaleY();
    }
    bool passed = false;
    if (_margin > 0) {
        const float mx = static_cast<float>(_margin) / std::abs(scaleX());
        const float my = static_cast<float>(_margin) / std::abs(scaleY());
        gTouchSquare = {local.x - mx, local.y - my, 2 * mx, 2 * my};
        passed = gTouchSquare.overlaps(gBounds);
    } else {
        passed = gBounds.contains(local.x, local.y);
    }
    if (!passed) {
        return nullptr;
    }
    if (_hitFunction && !_hitFunction(gBounds, local, _margin)) {
        return nullptr;
    }
    return this;
}

void Image::onDispose()
{
    DisplayObject::onDispose();
    forget();
}

}  // namespace velbric::display
