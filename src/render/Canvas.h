#pragma once

#include <cstdint>
#include <vector>

#include "render/DisplayObject.h"

namespace render {

class Image;

/// One colour of a gradient, at `ratio` from 0 (the start) to 1 (the end).
struct GradientStop {
    float ratio = 0;
    Color color = 0;
    float alpha = 1;
};

/// Vector drawing: filled shapes and round, smooth strokes, rasterised with antialiasing into a
/// texture whenever the drawing or its scale on screen changes. A canvas holding one filled
/// rectangle serves as a scissor mask. Owned by its container.
class Canvas : public DisplayObject {
public:
    Canvas();

    /// Fills the shapes that follow until `endFill`.
    void beginFill(Color color, float alpha = 1);
    void endFill();
    /// Fills the shapes that follow with a radial gradient: the first stop at (cx, cy), the last
    /// at `radius` and beyond.
    void beginRadialFill(float cx, float cy, float radius, std::vector<GradientStop> stops);
    /// Fills with a linear gradient from (x0, y0) to (x1, y1).
    void beginLinearFill(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops);
    /// Strokes the paths that follow with round caps and joins; thickness 0 stops stroking.
    void lineStyle(float thickness, Color color = 0, float alpha = 1);
    /// Strokes the paths that follow by clearing what the canvas drew before under them (an
    /// eraser), round as `lineStyle`.
    void eraserStyle(float thickness);
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    /// A quadratic curve through control point (cx, cy).
    void curveTo(float cx, float cy, float x, float y);
    void drawRectangle(float x, float y, float width, float height);
    void drawRoundRectangle(float x, float y, float width, float height, float radius);
    void drawCircle(float x, float y, float radius);
    void drawEllipse(float x, float y, float width, float height);
    /// A closed polygon through the points.
    void drawPolygon(const std::vector<Point>& points);
    void clear();

    /// The single filled rectangle the canvas holds, if that is all it holds.
    [[nodiscard]] bool isRectangle(Rect* rect = nullptr) const;

    [[nodiscard]] Rect getBounds(const DisplayObject* targetSpace) const override;
    [[nodiscard]] DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    enum class Op : std::uint8_t {
        Fill,
        Gradient,
        EndFill,
        Line,
        Move,
        LineTo,
        Curve,
        Rect,
        RoundRect,
        Ellipse,
        Polygon
    };
    struct Command {
        Op op;
        float f[6]{};
        Color color = 0;
        std::vector<Point> points;
        std::vector<GradientStop> stops;  // Of a gradient: f[0] is 0 for radial, 1 for linear.
    };
    void add(Command c);
    void rasterise(float scale);
    [[nodiscard]] Rect contentBounds() const;

    std::vector<Command> _commands;
    base::Ref<Image> _image;
    bool _dirty = true;
    float _rasterScale = 0;
    std::uint64_t _rasterGeneration = 0;  // The painter it was drawn for.
    Rect _rasterBounds;
};

}  // namespace render
