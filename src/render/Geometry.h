#pragma once

#include <cstdint>

namespace render {

/// A point in some display object's space.
struct Point {
    float x = 0;
    float y = 0;
};

/// An axis-aligned rectangle. Contains its left and top edges, not its right and bottom ones.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] float left() const noexcept { return x; }
    [[nodiscard]] float top() const noexcept { return y; }
    [[nodiscard]] float right() const noexcept { return x + width; }
    [[nodiscard]] float bottom() const noexcept { return y + height; }
    [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
    [[nodiscard]] bool contains(Point p) const noexcept
    {
        return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
    }
    /// True when the two overlap with an intersection of positive width and height.
    [[nodiscard]] bool intersects(const Rect& o) const noexcept;
    [[nodiscard]] Rect intersection(const Rect& o) const noexcept;
    /// The smallest rectangle holding both; an empty rectangle counts as nothing.
    [[nodiscard]] Rect united(const Rect& o) const noexcept;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A transform of the plane: a 2D affine matrix, extended by a perspective row so that sprites
/// rotated in 3D compose with everything else. Flash order: x' = a x + c y + tx, y' = b x + d y + ty,
/// then both divided by w' = u x + v y + w (1 for every affine matrix).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float u = 0, v = 0, w = 1;

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(float radians);
    /// The product that applies `first`, then `then`.
    static Matrix product(const Matrix& then, const Matrix& first) noexcept;

    /// This becomes "this, then m".
    Matrix& concat(const Matrix& m) noexcept { return *this = product(m, *this); }
    /// This becomes "m, then this".
    Matrix& prepend(const Matrix& m) noexcept { return *this = product(*this, m); }
    Matrix& translate(float x, float y) noexcept { return concat(translation(x, y)); }
    Matrix& scale(float sx, float sy) noexcept { return concat(scaling(sx, sy)); }
    Matrix& rotate(float radians) noexcept { return concat(rotation(radians)); }

    [[nodiscard]] Point transformPoint(Point p) const noexcept;
    /// The inverse; false (and this unchanged) when the matrix cannot be inverted.
    bool invert() noexcept;
    [[nodiscard]] Matrix inverted() const noexcept;
    [[nodiscard]] bool isAffine() const noexcept { return u == 0 && v == 0 && w == 1; }
    /// Affine with no rotation or skew: rectangles stay rectangles on the axes.
    [[nodiscard]] bool isAxisAligned() const noexcept { return isAffine() && b == 0 && c == 0; }
    /// The bounds of `r` after this transform.
    [[nodiscard]] Rect transformRect(const Rect& r) const noexcept;
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

/// A colour as 0xRRGGBB; the byte above is ignored.
using Color = std::uint32_t;

}  // namespace render
