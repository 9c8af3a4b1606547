/*
 * Turns the points of a stroke into a queue of stamps and draws that queue into one render
 * texture. A queued stamp carries its own colour, scale and blend, so a later brush change leaves
 * it as it was. Laying a stamp also blends it at once into the optional coverage, which therefore
 * never waits for a painter. Painting is tried after stamping, after clearing and again on render;
 * the texture and the brush image are made by the first try that finds a painter.
 */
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

/// How much of the brush, of `radius`, covers a point `d` from its centre: all of it inside, fading
/// out over its outer eighth.
float brushAlpha(float d, float radius)
{
    // With radius 32 the fade is 4 wide: d = 28 gives 1, d = 30 gives 0.5 and d = 32 gives 0.
    return std::clamp((radius - d) / (radius / 8), 0.0f, 1.0f);
}

/// A white disc of `kBrushSize` pixels whose edge fades out over its outer eighth.
base::Ref<render::Texture> brushPicture()
{
    constexpr int n = StampCanvas::kBrushSize;
    constexpr float radius = n / 2.0f;
    render::Bitmap bitmap(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            const float alpha = brushAlpha(d, radius);
            // Alpha goes in the top byte, rounded (0.5 becomes 128); the colour stays white even
            // where transparent, so a tint gives the edge the same hue as the middle.
            bitmap.setPixel32(x, y, (static_cast<std::uint32_t>(alpha * 255 + 0.5f) << 24) | 0xFFFFFF);
        }
    }
    return render::Texture::fromBitmap(bitmap);
}

}  // namespace

StampCanvas::StampCanvas(int width, int height, bool keepCoverage)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _layer(base::make<render::Container>()),
      _image(base::make<render::Image>())
{
    if (keepCoverage) {
        // Widened before multiplying, so a large canvas does not overflow int. Both sides are at
        // least 1, so an empty vector can only mean that coverage is not kept.
        _coverage.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    }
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
    if (_last) {
        const float dx = at.x - _last->x;
        const float dy = at.y - _last->y;
        const float d = std::hypot(dx, dy);
        if (d > 0) {
            // From x = 0 to x = 12 the step of t is 5/12, which stamps 0, 5 and 10; the stamp on
            // 12 follows the loop.
            for (float t = 0; t < 1; t += kSpacing / d) {
                lay({_last->x + dx * t, _last->y + dy * t});
            }
        }
    }
    lay(at);
    _last = at;
    paintPending();
}

void StampCanvas::stampAt(velbric::display::Point at)
{
    lay(at);
    paintPending();
}

void StampCanvas::lay(velbric::display::Point at)
{
    _pending.push_back({at, _colour, _scale, _blend});
    ++_stamps;
    cover(at);
}

void StampCanvas::cover(velbric::display::Point at)
{
    if (_coverage.empty()) {
        return;
    }
    // The units whose centres the brush reaches, blended as the texture blends: paint over what is
    // there, or the eraser taking away as much as it covers.
    const float radius = kBrushSize / 2.0f * _scale;
    // The box is cut to the canvas; for a brush wholly outside it the range comes out empty and
    // nothing is touched.
    const int left = std::max(0, static_cast<int>(std::floor(at.x - radius)));
    const int right = std::min(_width - 1, static_cast<int>(std::ceil(at.x + radius)));
    const int top = std::max(0, static_cast<int>(std::floor(at.y - radius)));
    const int bottom = std::min(_height - 1, static_cast<int>(std::ceil(at.y + radius)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float s = brushAlpha(
                std::hypot(static_cast<float>(x) + 0.5f - at.x, static_cast<float>(y) + 0.5f - at.y), radius);
            if (s <= 0) {
                continue;
            }
            std::uint8_t& a =
                _coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
            const float now = static_cast<float>(a) / 255;
            // Two paints with s = 0.25 take an empty unit to 64, then 112; one erase with s = 0.25
            // takes 255 to 191.
            const float next = _blend == Blend::Erase ? now * (1 - s) : now + s * (1 - now);
            a = static_cast<std::uint8_t>(std::lround(next * 255));
        }
    }
}

bool StampCanvas::covered() const
{
    // Also false when coverage is not kept, however many stamps were laid.
    return std::any_of(_coverage.begin(), _coverage.end(), [](std::uint8_t a) { return a != 0; });
}

void StampCanvas::clear()
{
    std::fill(_coverage.begin(), _coverage.end(), std::uint8_t{0});
    _pending.clear();
    _stamps = 0;
    _last.reset();
    // The wipe is only noted here, since there may be no painter yet; the brush settings stay as
    // they are.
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
    // Read once, as the texture is made: a later change of screen scale does not resize it.
    const float scale = std::clamp(screenScale(), 0.25f, 4.0f);
    _texture = base::make<render::RenderTexture>(_width, _height, scale);
    _texture->clear();
    _image->setTexture(_texture);
    _image->readjustSize();
    _image->setVisible(true);
    _brush = base::make<render::Image>(brushPicture());
    // With the pivot in the middle, a stamp's position is its centre and scaling grows it evenly
    // around that point.
    _brush->setPivot(kBrushSize / 2.0f, kBrushSize / 2.0f);
    return true;
}

void StampCanvas::paintPending()
{
    if (!ensureTexture()) {
        return;
    }
    // Wiped before the queue is drawn: clearing emptied the queue, so whatever waits now was laid
    // afterwards.
    if (_cleared) {
        _texture->clear();
        _cleared = false;
        render::Painter::markChanged();
    }
    if (_pending.empty()) {
        return;
    }
    _texture->drawBundled([this] {
        // Drawn in the order laid, because an erase must take away only the paint that came before
        // it.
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
