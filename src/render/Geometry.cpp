/*
 * Rectangle overlap and union, and 3x3 matrices that map points as column vectors. The bottom row
 * `u v w` carries perspective, so points are divided by their third coordinate unless the matrix
 * is affine. `transformRect` goes through `transformPoint` for its corners, and `inverted` wraps
 * `invert`.
 */
#include "render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

// The comparison is strict, so rectangles that only share an edge do not intersect: spans 0 to 10
// and 10 to 20 give 10 > 10.
bool Rect::intersects(const Rect& o) const noexcept
{
    return std::min(right(), o.right()) > std::max(x, o.x) && std::min(bottom(), o.bottom()) > std::max(y, o.y);
}

Rect Rect::intersection(const Rect& o) const noexcept
{
    const float l = std::max(x, o.x);
    const float t = std::max(y, o.y);
    const float r = std::min(right(), o.right());
    const float b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) {
        return {};
    }
    return {l, t, r - l, b - t};
}

Rect Rect::united(const Rect& o) const noexcept
{
    if (o.width <= 0 && o.height <= 0) {
        return *this;
    }
    if (width <= 0 && height <= 0) {
        return o;
    }
    const float l = std::min(x, o.x);
    const float t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Matrix Matrix::rotation(float radians)
{
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

// Applies `n` first, then `m`: with `m` a move by 10 and `n` a scale by 2, x = 1 goes to 2 and
// then 12.
Matrix Matrix::product(const Matrix& m, const Matrix& n) noexcept
{
    // Row-major 3x3: M = [a c tx; b d ty; u v w]; the result is M * N.
    Matrix r;
    r.a = m.a * n.a + m.c * n.b + m.tx * n.u;
    r.c = m.a * n.c + m.c * n.d + m.tx * n.v;
    r.tx = m.a * n.tx + m.c * n.ty + m.tx * n.w;
    r.b = m.b * n.a + m.d * n.b + m.ty * n.u;
    r.d = m.b * n.c + m.d * n.d + m.ty * n.v;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty * n.w;
    r.u = m.u * n.a + m.v * n.b + m.w * n.u;
    r.v = m.u * n.c + m.v * n.d + m.w * n.v;
    r.w = m.u * n.tx + m.v * n.ty + m.w * n.w;
    return r;
}

Point Matrix::transformPoint(Point p) const noexcept
{
    const float px = a * p.x + c * p.y + tx;
    const float py = b * p.x + d * p.y + ty;
    if (isAffine()) {
        return {px, py};
    }
    const float pw = u * p.x + v * p.y + w;
    if (pw == 0) {
        return {px, py};
    }
    return {px / pw, py / pw};
}

bool Matrix::invert() noexcept
{
    // Inverse through the adjugate of [a c tx; b d ty; u v w].
    const float c00 = d * w - ty * v;
    const float c01 = -(b * w - ty * u);
    const float c02 = b * v - d * u;
    const float det = a * c00 + c * c01 + tx * c02;
    // Fails before anything is written, so the matrix keeps its values.
    if (det == 0 || !std::isfinite(det)) {
        return false;
    }
    const float inv = 1.0f / det;
    Matrix r;
    r.a = c00 * inv;
    r.c = -(c * w - tx * v) * inv;
    r.tx = (c * ty - tx * d) * inv;
    r.b = c01 * inv;
    r.d = (a * w - tx * u) * inv;
    r.ty = -(a * ty - tx * b) * inv;
    r.u = c02 * inv;
    r.v = -(a * v - c * u) * inv;
    r.w = (a * d - c * b) * inv;
    // Dividing all entries by `w` leaves the mapping the same.
    if (r.u == 0 && r.v == 0 && r.w != 1 && r.w != 0) {
        // Keep affine matrices in normal form.
        const float s = 1.0f / r.w;
        r.a *= s, r.b *= s, r.c *= s, r.d *= s, r.tx *= s, r.ty *= s, r.w = 1;
    }
    *this = r;
    return true;
}

Matrix Matrix::inverted() const noexcept
{
    // The result of `invert` is dropped: a matrix without an inverse comes back unchanged.
    Matrix m = *this;
    m.invert();
    return m;
}

Rect Matrix::transformRect(const Rect& r) const noexcept
{
    // Rotation can make any corner the outermost, so all four count: a 10 x 10 square turned by 45
    // degrees gets bounds about 14.1 wide.
    const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                        transformPoint({r.right(), r.bottom()})};
    float l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return {l, t, rt - l, bt - t};
}

}  // namespace render
