#include "units/shared/StampCanvas.h"

#include <algorithm>
#include <cmath>

#include "render/Bitmap.h"
#include "render/BlendMode.h"
#include "render/Container.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "velbric/core/Game.h"

namespace units::shared {

namespace {

float screenScale()
{
    const velbric::core::Game* game = velbric::core::Game::instance();
    return game != nullptr ? static_cast<float>(game->viewport().scale()) : 1.0f;
}

/// A white disc of `kBrushSize` pixels whose edge fades out over its outer eighth.
base::Ref<render::Texture> brushPicture()
{
    constexpr int n = StampCanvas::kBrushSize;
    constexpr float radius = n / 2.0f;
    constexpr float soft = radius / 8;
    render::Bitmap bitmap(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            const float alpha = std::clamp((radius - d) / soft, 0.0f, 1.0f);
            bitmap.setPixel32(x, y, (static_cast<std::uint32_t>(alpha * 255 + 0.5f) << 24) | 0xFFFFFF);
        }
    }
    return render::Texture::fromBitmap(bitmap);
}

}  // namespace

StampCanvas::StampCanvas(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _layer(base::make<render::Container>()),
      _image(base::make<render::Image>())
{
    _layer->setTouchable(false);
    _image->setVisible(false);
    _layer->addChild(_image);
    setDisplayObject(_layer);
}

void StampCanvas::setBrush(std::uint32_t colour, float scale, Blend blend)
{
    _colour = colour & 0xFFFFFF;
    _scale = scale;
    _blend = blend;
}

void StampCanvas::stampTo(velbric::display::Point at)
{
    auto lay = [this](velbric::display::Point p) {
        _pending.push_back({p, _colour, _scale, _blend});
        ++_stamps;
    };
    if (_last) {
        const float dx = at.x - _last->x;
        const float dy = at.y - _last->y;
        const float d = std::hypot(dx, dy);
        if (d > 0) {
            for (float t = 0; t < 1; t += kSpacing / d) {
                lay({_last->x + dx * t, _last->y + dy * t});
            }
        }
    }
    lay(at);
    _last = at;
    paintPending();
}

void StampCanvas::clear()
{
    _pending.clear();
    _stamps = 0;
    _last.reset();
    _cleared = true;
    paintPending();
}

bool StampCanvas::ensureTexture()
{
    if (_texture) {
        return true;
    }
    if (render::Painter::current() == nullptr) {
        return false;
    }
    const float scale = std::clamp(screenScale(), 0.25f, 4.0f);
    _texture = base::make<render::RenderTexture>(_width, _height, scale);
    _texture->clear();
    _image->setTexture(_texture);
    _image->readjustSize();
    _image->setVisible(true);
    _brush = base::make<render::Image>(brushPicture());
    _brush->setPivot(kBrushSize / 2.0f, kBrushSize / 2.0f);
    return true;
}

void StampCanvas::paintPending()
{
    if (!ensureTexture()) {
        return;
    }
    if (_cleared) {
        _texture->clear();
        _cleared = false;
        render::Painter::markChanged();
    }
    if (_pending.empty()) {
        return;
    }
    _texture->drawBundled([this] {
        for (const Stamp& stamp : _pending) {
            _brush->setPosition(stamp.at.x, stamp.at.y);
            _brush->setScale(stamp.scale);
            _brush->setColor(stamp.colour);
            _brush->setBlendMode(stamp.blend == Blend::Erase ? render::BlendMode::Erase : render::BlendMode::Normal);
            _texture->draw(*_brush);
        }
    });
    _pending.clear();
    render::Painter::markChanged();
}

void StampCanvas::render()
{
    paintPending();
    GpuDisplayObjectNode::render();
}

void StampCanvas::onDispose()
{
    _pending.clear();
    _brush = nullptr;
    _image = nullptr;
    _texture = nullptr;
    _layer = nullptr;  // The base disposes the hosted layer with the image in it.
    GpuDisplayObjectNode::onDispose();
}

}  // namespace units::shared
