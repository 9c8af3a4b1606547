/*
 * Records drawing calls as a list of commands and turns them into an image with cairo when the
 * object is rendered. A new command marks the picture dirty; `render` replays the list through
 * `rasterise` when the picture is dirty, when the scale step changed or when the painter's
 * generation changed, and otherwise reuses the image. Fill and line styles are commands as well,
 * so they apply to the shapes that follow and their order matters. Bounds, hit tests and
 * `isRectangle` are worked out from the same list and need no image.
 */
#include "render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/drawing/Api.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/detail/Raster.h"

namespace render {

namespace drawing = platform::drawing;
namespace {

// Limits the memory of a strongly enlarged drawing; beyond this scale the image is stretched.
constexpr float kMaxRasterScale = 4;

void setColor(cairo_t* cr, Color color, float alpha)
{
    drawing::api().cairo_set_source_rgba(cr, static_cast<double>((color >> 16) & 0xFF) / 255.0,
                                         static_cast<double>((color >> 8) & 0xFF) / 255.0,
                                         static_cast<double>(color & 0xFF) / 255.0, static_cast<double>(alpha));
}

// Rounds the scale up to a quarter step, so that a slow zoom does not redraw the picture at each
// frame: 1.1 becomes ceil(4.4) / 4 = 1.25, and the image is redrawn only when the scale passes the
// next step. The result lies between 0.25 and 4.
float quantise(float scale)
{
    return std::clamp(std::ceil(scale * 4.0f) / 4.0f, 0.25f, kMaxRasterScale);
}

}  // namespace

Canvas::Canvas() = default;

// The drawing methods pass their commands through here, so that the image and the screen are both
// refreshed. The meaning of the numbers in `f` depends on the operation, and `rasterise`,
// `contentBounds` and `isRectangle` have to read them in the order written by the methods below.
void Canvas::add(Command c)
{
    _commands.push_back(std::move(c));
    _dirty = true;
    setRequiresRedraw();
}

void Canvas::beginFill(Color color, float alpha)
{
    add({Op::Fill, {alpha}, color & 0xFFFFFF, {}});
}

void Canvas::beginRadialFill(float cx, float cy, float radius, std::vector<GradientStop> stops)
{
    // The first number tells the gradients apart: 0 is radial with a centre and radius, 1 is
    // linear with two points.
    add({Op::Gradient, {0, cx, cy, radius}, 0, {}, std::move(stops)});
}

void Canvas::beginLinearFill(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops)
{
    add({Op::Gradient, {1, x0, y0, x1, y1}, 0, {}, std::move(stops)});
}

void Canvas::endFill()
{
    add({Op::EndFill, {}, 0, {}});
}

void Canvas::lineStyle(float thickness, Color color, float alpha)
{
    add({Op::Line, {thickness, alpha}, color & 0xFFFFFF, {}});
}

void Canvas::eraserStyle(float thickness)
{
    // The third number marks an eraser; `lineStyle` leaves it at 0. The colour has no effect,
    // because erasing clears the pixels.
    add({Op::Line, {thickness, 1, 1}, 0, {}});
}

void Canvas::moveTo(float x, float y)
{
    add({Op::Move, {x, y}, 0, {}});
}

void Canvas::lineTo(float x, float y)
{
    add({Op::LineTo, {x, y}, 0, {}});
}

void Canvas::curveTo(float cx, float cy, float x, float y)
{
    add({Op::Curve, {cx, cy, x, y}, 0, {}});
}

void Canvas::drawRectangle(float x, float y, float width, float height)
{
    add({Op::Rect, {x, y, width, height}, 0, {}});
}

void Canvas::drawRoundRectangle(float x, float y, float width, float height, float radius)
{
    add({Op::RoundRect, {x, y, width, height, radius}, 0, {}});
}

void Canvas::drawCircle(float x, float y, float radius)
{
    // Stored as the box around the circle: a radius of 5 at (20, 20) becomes x 15, y 15, width 10
    // and height 10.
    add({Op::Ellipse, {x - radius, y - radius, 2 * radius, 2 * radius}, 0, {}});
}

void Canvas::drawEllipse(float x, float y, float width, float height)
{
    add({Op::Ellipse, {x, y, width, height}, 0, {}});
}

void Canvas::drawPolygon(const std::vector<Point>& points)
{
    // Fewer than two points are ignored; `rasterise` relies on this when it reads the first point
    // unchecked.
    if (points.size() >= 2) {
        add({Op::Polygon, {}, 0, points});
    }
}

void Canvas::clear()
{
    // The fill and line styles are part of the list, so they go too and have to be set again
    // before the next shape.
    _commands.clear();
    _dirty = true;  // The picture goes at the next draw, or is redrawn in place.
    setRequiresRedraw();
}

// Tells whether the drawing is just one rectangle with a plain visible fill and no outline. Paths,
// gradients, other shapes and a line of positive thickness rule it out. `rect` may be null and is
// written only when the answer is true.
bool Canvas::isRectangle(Rect* rect) const
{
    int rects = 0;
    bool filled = false;
    Rect found;
    for (const Command& c : _commands) {
        switch (c.op) {
            case Op::Fill:
                filled = c.f[0] > 0;
                break;
            case Op::EndFill:
                break;
            case Op::Line:
                if (c.f[0] > 0) {
                    return false;
                }
                break;
            case Op::Rect:
                if (!filled) {
                    return false;
                }
                found = {c.f[0], c.f[1], c.f[2], c.f[3]};
                ++rects;
                break;
            default:
                return false;
        }
    }
    if (rects != 1) {
        return false;
    }
    if (rect != nullptr) {
        *rect = found;
    }
    return true;
}

// Bounds of the points and shapes in local coordinates, widened by half the line thickness in
// force at each command. With thickness 4, a rectangle at (10, 10) of 20 x 10 gives x 8, y 8,
// width 24 and height 14. An empty drawing gives an empty rectangle.
Rect Canvas::contentBounds() const
{
    Rect r;
    bool any = false;
    float half = 0;
    auto include = [&](float x, float y) {
        const Rect p{x - half, y - half, 2 * half, 2 * half};
        // The first point replaces the empty rectangle; merging with it would stretch the bounds
        // to the origin.
        if (!any) {
            r = p;
            any = true;
            return;
        }
        const float l = std::min(r.x, p.x), t = std::min(r.y, p.y);
        r = {l, t, std::max(r.right(), p.right()) - l, std::max(r.bottom(), p.bottom()) - t};
    };
    for (const Command& c : _commands) {
        switch (c.op) {
            case Op::Line:
                half = c.f[0] / 2;
                break;
            case Op::Move:
            case Op::LineTo:
                include(c.f[0], c.f[1]);
                break;
            case Op::Curve:
                // A curve stays inside the triangle of its start, control and end points, so
                // including the control point is enough, though the box may be larger than the
                // curve.
                include(c.f[0], c.f[1]);
                include(c.f[2], c.f[3]);
                break;
            case Op::Rect:
            case Op::RoundRect:
            case Op::Ellipse:
                include(c.f[0], c.f[1]);
                include(c.f[0] + c.f[2], c.f[1] + c.f[3]);
                break;
            case Op::Polygon:
                for (const Point& p : c.points) {
                    include(p.x, p.y);
                }
                break;
            default:
                break;
        }
    }
    return r;
}

Rect Canvas::getBounds(const DisplayObject* targetSpace) const
{
    const Rect local = contentBounds();
    // A flat drawing, such as a horizontal line without thickness, still has an extent in one
    // direction and keeps its own bounds; only one without either goes to the base class.
    if (local.width <= 0 && local.height <= 0) {
        return DisplayObject::getBounds(targetSpace);
    }
    return getTransformationMatrix(targetSpace).transformRect(local);
}

DisplayObject* Canvas::hitTest(Point local)
{
    if (!visible() || !touchable() || !hitTestMask(local)) {
        return nullptr;
    }
    // The whole box counts as hit, including gaps between the shapes.
    return contentBounds().contains(local) ? this : nullptr;
}

void Canvas::rasterise(float scale)
{
    const Rect bounds = contentBounds();
    // Noted before the early return below, so that an empty drawing is not tried again at each
    // render.
    _rasterScale = scale;
    _rasterGeneration = Painter::currentGeneration();
    _rasterBounds = bounds;
    _dirty = false;
    if (bounds.width <= 0 || bounds.height <= 0) {
        detail::releaseImage(_image);
        return;
    }
    // Whole units with a margin of one on each side leave room for antialiased edges. Bounds from
    // 8 to 32 become 7 to 33, and these 26 units at scale 1.5 make an image 39 pixels wide.
    const Rect snapped{std::floor(bounds.x) - 1, std::floor(bounds.y) - 1, 0, 0};
    _rasterBounds = {snapped.x, snapped.y, std::ceil(bounds.right()) + 1 - snapped.x,
                     std::ceil(bounds.bottom()) + 1 - snapped.y};
    const int w = std::max(1, static_cast<int>(std::ceil(_rasterBounds.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(_rasterBounds.height * scale)));
    cairo_surface_t* surface = drawing::api().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = drawing::api().cairo_create(surface);
    // After these two calls the commands can use local coordinates: the corner of `_rasterBounds`
    // falls on pixel (0, 0).
    drawing::api().cairo_scale(cr, scale, scale);
    drawing::api().cairo_translate(cr, -_rasterBounds.x, -_rasterBounds.y);
    drawing::api().cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drawing::api().cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    bool filling = false, stroking = false, erasing = false, open = false;
    const Command* gradient = nullptr;
    Color fill = 0, line = 0;
    float fillAlpha = 1, lineAlpha = 1, thickness = 0;
    // Draws the pending path with the current styles and starts a new one; without a pending path
    // it does nothing. The fill keeps the path so that the outline can follow on top of it.
    auto paint = [&] {
        if (!open) {
            return;
        }
        if (filling && gradient != nullptr) {
            const float* g = gradient->f;
            cairo_pattern_t* pattern = g[0] == 0
                                           ? drawing::api().cairo_pattern_create_radial(g[1], g[2], 0, g[1], g[2], g[3])
                                           : drawing::api().cairo_pattern_create_linear(g[1], g[2], g[3], g[4]);
            for (const GradientStop& stop : gradient->stops) {
                drawing::api().cairo_pattern_add_color_stop_rgba(
                    pattern, std::clamp(stop.ratio, 0.0f, 1.0f), static_cast<double>((stop.color >> 16) & 0xFF) / 255.0,
                    static_cast<double>((stop.color >> 8) & 0xFF) / 255.0,
                    static_cast<double>(stop.color & 0xFF) / 255.0, static_cast<double>(stop.alpha));
            }
            drawing::api().cairo_set_source(cr, pattern);
            drawing::api().cairo_fill_preserve(cr);
            // Drops only our reference; the context holds its own while the pattern is its source.
            drawing::api().cairo_pattern_destroy(pattern);
        } else if (filling) {
            setColor(cr, fill, fillAlpha);
            drawing::api().cairo_fill_preserve(cr);
        }
        if (stroking) {
            setColor(cr, line, lineAlpha);
            drawing::api().cairo_set_line_width(cr, thickness);
            if (erasing) {
                // Clears the pixels under the stroke. This affects only what this canvas drew
                // before, since the surface is its own. The operator is set back after the stroke
                // so that later shapes are painted normally.
                drawing::api().cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            }
            drawing::api().cairo_stroke_preserve(cr);
            drawing::api().cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        drawing::api().cairo_new_path(cr);
        open = false;
    };
    double lastX = 0, lastY = 0;
    for (const Command& c : _commands) {
        switch (c.op) {
            case Op::Fill:
                // Style commands draw the pending path first, so that it gets the styles it was
                // recorded with and not the new ones.
                paint();
                filling = true;
                gradient = nullptr;
                fill = c.color;
                fillAlpha = c.f[0];
                break;
            case Op::Gradient:
                paint();
                filling = true;
                // Points into `_commands`, which must not change while this loop runs.
                gradient = &c;
                break;
            case Op::EndFill:
                paint();
                filling = false;
                gradient = nullptr;
                break;
            case Op::Line:
                paint();
                thickness = c.f[0];
                stroking = thickness > 0;
                erasing = c.f[2] != 0;
                line = c.color;
                lineAlpha = c.f[1];
                break;
            case Op::Move:
                // Does not draw what is pending: several outlines between two style changes form
                // one path and are filled together.
                drawing::api().cairo_move_to(cr, c.f[0], c.f[1]);
                lastX = c.f[0], lastY = c.f[1];
                open = true;
                break;
            case Op::LineTo:
                // Painting discards the path and cairo's current point, so the line resumes from
                // the remembered pen position. After lineTo(10, 0) and a new line style,
                // lineTo(10, 10) still starts at (10, 0). With no earlier position it starts at
                // the origin.
                if (!open) {
                    drawing::api().cairo_move_to(cr, lastX, lastY);
                }
                drawing::api().cairo_line_to(cr, c.f[0], c.f[1]);
                lastX = c.f[0], lastY = c.f[1];
                open = true;
                break;
            case Op::Curve: {
                if (!open) {
                    drawing::api().cairo_move_to(cr, lastX, lastY);
                }
                // Quadratic to cubic.
                const double x0 = lastX, y0 = lastY;
                const double cx = c.f[0], cy = c.f[1], x = c.f[2], y = c.f[3];
                // Cairo has only cubic curves. Each cubic control point lies two thirds of the way
                // from an end to the quadratic one: from (0, 0) over (30, 60) to (60, 0) they are
                // (20, 40) and (40, 40).
                drawing::api().cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                                              x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y), x, y);
                lastX = x, lastY = y;
                open = true;
                break;
            }
            case Op::Rect:
                // A shape is a path of its own: whatever is pending is drawn before it and the
                // shape right after, so shapes cover each other in the order of the calls. The pen
                // position for later lines does not change.
                paint();
                drawing::api().cairo_rectangle(cr, c.f[0], c.f[1], c.f[2], c.f[3]);
                open = true;
                paint();
                break;
            case Op::RoundRect: {
                paint();
                const double x = c.f[0], y = c.f[1], w2 = c.f[2], h2 = c.f[3];
                // A radius above half the shorter side would make the corners overlap: 15 on a box
                // of 100 x 20 becomes 10.
                const double r = std::min({static_cast<double>(c.f[4]), w2 / 2, h2 / 2});
                const double pi = std::numbers::pi;
                drawing::api().cairo_new_sub_path(cr);
                // Four quarter circles, clockwise from the top right; cairo joins them with the
                // straight sides.
                drawing::api().cairo_arc(cr, x + w2 - r, y + r, r, -pi / 2, 0);
                drawing::api().cairo_arc(cr, x + w2 - r, y + h2 - r, r, 0, pi / 2);
                drawing::api().cairo_arc(cr, x + r, y + h2 - r, r, pi / 2, pi);
                drawing::api().cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
                drawing::api().cairo_close_path(cr);
                open = true;
                paint();
                break;
            }
            case Op::Ellipse:
                paint();
                // Scaling by zero would put the context into an error state and stop all later
                // drawing, so an ellipse without area is skipped.
                if (c.f[2] > 0 && c.f[3] > 0) {
                    drawing::api().cairo_save(cr);
                    drawing::api().cairo_translate(cr, c.f[0] + c.f[2] / 2, c.f[1] + c.f[3] / 2);
                    drawing::api().cairo_scale(cr, c.f[2] / 2, c.f[3] / 2);
                    drawing::api().cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
                    // The scale is undone before painting, so that only the shape is stretched and
                    // the outline keeps an even thickness.
                    drawing::api().cairo_restore(cr);
                    open = true;
                    paint();
                }
                break;
            case Op::Polygon:
                paint();
                drawing::api().cairo_move_to(cr, c.points[0].x, c.points[0].y);
                for (std::size_t i = 1; i < c.points.size(); ++i) {
                    drawing::api().cairo_line_to(cr, c.points[i].x, c.points[i].y);
                }
                drawing::api().cairo_close_path(cr);
                open = true;
                paint();
                break;
        }
    }
    // Draws a path that no later command has finished.
    paint();
    drawing::api().cairo_destroy(cr);
    detail::showSurface(surface, scale, _image);
    drawing::api().cairo_surface_destroy(surface);
}

void Canvas::render(Painter& painter)
{
    const Matrix& m = painter.state().matrix;
    // The square root of the determinant is the mean scale of both axes, whatever the rotation: 2
    // by 3 gives 2.45, which is rounded to 2.5.
    const float scale = quantise(std::sqrt(std::abs(m.a * m.d - m.b * m.c)));
    if (_dirty || scale != _rasterScale || _rasterGeneration != Painter::currentGeneration()) {
        rasterise(scale);
    }
    if (!_image || !_image->texture()) {
        return;
    }
    painter.pushState();
    // The image starts at the corner of `_rasterBounds`, not at the local origin, so it is moved
    // there within a state of its own.
    painter.mutableState().matrix.prepend(Matrix::translation(_rasterBounds.x, _rasterBounds.y));
    painter.batchMesh(*_image);
    painter.popState();
}

void Canvas::onDispose()
{
    detail::releaseImage(_image);
    _commands.clear();
    DisplayObject::onDispose();
}

}  // namespace render
