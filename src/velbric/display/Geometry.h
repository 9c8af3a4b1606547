#pragma once

#include <algorithm>
#include <cmath>

namespace velbric::display {

/// A point in some display object's space.
struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// An axis-aligned rectangle: top-left corner and size.
struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] float right() const { return x + width; }
    [[nodiscard]] float bottom() const { return y + height; }
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    /// Left and top edges inside, right and bottom edges outside.
    [[nodiscard]] bool contains(float px, float py) const
    {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    /// True when the two share an area of positive width and height.
    [[nodiscard]] bool overlaps(const Rectangle& o) const
    {
        return std::min(right(), o.right()) > std::max(x, o.x) && std::min(bottom(), o.bottom()) > std::max(y, o.y);
    }
    /// The smallest rectangle holding both; an empty one does not count.
    [[nodiscard]] Rectangle united(const Rectangle& o) const
    {
        const float l = std::min(x, o.x);
        const float t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

/// A 2D affine matrix: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This matrix followed by `then`.
    [[nodiscard]] Matrix followedBy(const Matrix& m) const
    {
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    [[nodiscard]] Matrix inverted() const
    {
        const float det = a * d - b * c;
        if (det == 0) {
            return {0, 0, 0, 0, -tx, -ty};
        }
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// The bounds of a rectangle after this matrix.
    [[nodiscard]] Rectangle apply(const Rectangle& r) const
    {
        const Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                            apply(Point{r.right(), r.bottom()})};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace velbric::display
