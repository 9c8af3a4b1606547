/*
 * Keeps a drawing as lists of points and brings them to the screen, as pieces stamped into a
 * texture or as vector paths on a canvas. New points go into the strokes first; a pair of cursors,
 * painted stroke and painted point, then tells the painting loop what is not yet on the picture.
 * That loop runs after each edit and at each render, so points that arrive before a painter exists
 * wait in the strokes and are caught up later.
 */
#include "units/shared/storymaker/Drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/Canvas.h"
#include "render/Container.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/Viewport.h"

namespace units::shared::storymaker {

namespace {

// The tolerance of 0.01 page units per axis keeps tiny float differences from splitting one line
// into two strokes.
bool same(velbric::display::Point a, velbric::display::Point b)
{
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

float screenScale()
{
    const velbric::core::Game* game = velbric::core::Game::instance();
    return game != nullptr ? static_cast<float>(game->viewport().scale()) : 1.0f;
}

}  // namespace

Drawing::Drawing(Mode mode)
    : _mode(mode),
      _layer(base::make<render::Container>()),
      _image(base::make<render::Image>()),
      _brush(base::make<render::Canvas>())
{
    _layer->setTouchable(false);
    _brush->setTouchable(false);
    // Hidden until ensureTexture() gives it a texture to show.
    _image->setVisible(false);
    _layer->addChild(_image);
    // In Live mode the brush is only a scratch canvas drawn into the texture; in the layer it
    // would show its last piece a second time.
    if (_mode == Mode::Still) {
        _layer->addChild(_brush);
    }
    setTouchable(false);
    setDisplayObject(_layer);
}

void Drawing::segment(velbric::display::Point from, velbric::display::Point to, Paint paint)
{
    // Asks room for two points because a new stroke adds both ends. At 199,999 points even a
    // continuing piece, which adds one, is dropped.
    if (_points + 2 > kMaxPoints) {
        return;
    }
    const bool continues = _strokeOpen && !_strokes.empty() && _strokes.back().paint == paint &&
                           !_strokes.back().points.empty() && same(_strokes.back().points.back(), from);
    if (!continues) {
        _strokes.push_back(Stroke{.paint = paint, .width = widthOf(paint), .points = {from}});
        ++_points;
    }
    _strokes.back().points.push_back(to);
    ++_points;
    _strokeOpen = true;
    paintPending();
}

void Drawing::setStrokes(std::vector<Stroke> strokes)
{
    _strokes.clear();
    _points = 0;
    for (Stroke& stroke : strokes) {
        if (stroke.points.empty()) {
            continue;
        }
        // Cannot wrap below zero, since each stroke is cut to the room left. With 199,990 points
        // kept, a stroke of 25 keeps its first 10 and the next one ends the loop.
        const std::size_t room = kMaxPoints - _points;
        if (room == 0) {
            break;
        }
        if (stroke.points.size() > room) {
            stroke.points.resize(room);
        }
        _points += stroke.points.size();
        _strokes.push_back(std::move(stroke));
    }
    // A loaded stroke is closed, so the next segment cannot extend it.
    _strokeOpen = false;
    // The cursors go back together with the clearing of the surface; otherwise the new strokes
    // would count as painted, or old paint would remain.
    _paintedStroke = 0;
    _paintedPoint = 0;
    if (_texture) {
        _texture->clear();
    }
    if (_mode == Mode::Still) {
        _brush->clear();
    }
    paintPending();
}

bool Drawing::ensureTexture()
{
    if (_mode == Mode::Still) {
        return true;  // The canvas needs no texture of its own.
    }
    if (_texture) {
        return true;
    }
    // The false return leaves the cursors alone, so nothing waiting is lost.
    if (render::Painter::current() == nullptr) {
        return false;
    }
    // The scale is read once, when the texture is made; later changes of the viewport do not
    // resize it.
    const float scale = std::clamp(screenScale(), 0.25f, 4.0f);
    _texture = base::make<render::RenderTexture>(static_cast<int>(kPageWidth), static_cast<int>(kPageHeight), scale);
    _texture->clear();
    _image->setTexture(_texture);
    _image->setVisible(true);
    return true;
}

void Drawing::trace(render::Canvas& canvas, const Stroke& stroke, std::size_t first, bool clears)
{
    const std::vector<velbric::display::Point>& p = stroke.points;
    const auto index = static_cast<std::size_t>(stroke.paint);
    // A width of 0 or less takes the paint's own, and a larger one is capped at 92, twice the
    // eraser's.
    const float width = stroke.width > 0 ? std::min(stroke.width, kEraserWidth * 2) : widthOf(stroke.paint);
    if (stroke.paint == Paint::Eraser && clears) {
        canvas.eraserStyle(width);
    } else {
        // The eraser is index 8, past the eight colours, and so falls back to black; with the
        // erase blend mode its opacity matters, not its colour.
        canvas.lineStyle(width, index < kColours.size() ? kColours.at(index) : 0x000000, 1);
    }
    // Starts one point early so the new piece joins the painted one: with `first` at 5 the path
    // moves to point 4 and draws to 5 and on.
    const std::size_t start = first == 0 ? 0 : first - 1;
    canvas.moveTo(p.at(start).x, p.at(start).y);
    if (p.size() == 1) {
        canvas.lineTo(p.front().x, p.front().y);  // A dot: a round cap of no length.
    }
    for (std::size_t i = std::max<std::size_t>(first, 1); i < p.size(); ++i) {
        canvas.lineTo(p.at(i).x, p.at(i).y);
    }
}

void Drawing::paint(const Stroke& stroke, std::size_t first)
{
    if (stroke.points.empty() || (first >= stroke.points.size() && first > 0)) {
        return;
    }
    if (_mode == Mode::Still) {
        trace(*_brush, stroke, first, true);
        return;
    }
    // The brush keeps only the new piece; without the clear, earlier pieces would be stamped into
    // the texture again.
    _brush->clear();
    trace(*_brush, stroke, first, false);
    // The eraser's path clears the texture's paint where it passes.
    _brush->setBlendMode(stroke.paint == Paint::Eraser ? render::BlendMode::Erase : render::BlendMode::Normal);
    const render::Matrix identity{};
    _texture->draw(*_brush, &identity);
}

void Drawing::paintPending()
{
    if (!ensureTexture()) {
        return;
    }
    bool painted = false;
    while (_paintedStroke < _strokes.size()) {
        const Stroke& stroke = _strokes.at(_paintedStroke);
        if (_paintedPoint < stroke.points.size()) {
            paint(stroke, _paintedPoint);
            painted = true;
            _paintedPoint = stroke.points.size();
        }
        // The cursor stays on the last stroke: after 3 painted points a fourth is painted from
        // index 3, joined to point 2.
        if (_paintedStroke + 1 == _strokes.size()) {
            break;  // The last stroke may still grow.
        }
        ++_paintedStroke;
        _paintedPoint = 0;
    }
    if (painted) {
        render::Painter::markChanged();
    }
}

void Drawing::render()
{
    paintPending();
    GpuDisplayObjectNode::render();
}

void Drawing::onDispose()
{
    // In Live mode the brush has no parent that would dispose it, so it is disposed here.
    if (_brush) {
        _brush->dispose();
        _brush = nullptr;
    }
    _image = nullptr;
    _texture = nullptr;
    _layer = nullptr;  // The base disposes the hosted layer with the image in it.
    GpuDisplayObjectNode::onDispose();
}

}  // namespace units::shared::storymaker
