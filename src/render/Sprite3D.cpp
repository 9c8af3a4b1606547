/*
 * Works out the perspective matrix for a flat container that is turned about the x and y axes and
 * moved in depth. The setters report a change when a value really differs, and
 * transformationMatrix then combines these values with the container's own position, scale,
 * rotation and pivot. Without turn or depth the plain 2D matrix is used.
 */
#include "render/Sprite3D.h"

#include <cmath>

#include "render/Stage.h"

namespace render {
namespace {

// Stands in for the stage width while the sprite is on no stage; the focal length is then about
// 937.
constexpr float kDefaultStageWidth = 1024;

struct Linear3 {
    float m[3][3];
};

Linear3 multiply(const Linear3& p, const Linear3& q)
{
    Linear3 r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = p.m[i][0] * q.m[0][j] + p.m[i][1] * q.m[1][j] + p.m[i][2] * q.m[2][j];
        }
    }
    return r;
}

}  // namespace

void Sprite3D::setRotationY(float radians)
{
    if (_rotationY != radians) {
        _rotationY = radians;
        transformChanged();
    }
}

void Sprite3D::setRotationX(float radians)
{
    if (_rotationX != radians) {
        _rotationX = radians;
        transformChanged();
    }
}

void Sprite3D::setZ(float value)
{
    if (_z != value) {
        _z = value;
        transformChanged();
    }
}

void Sprite3D::setFocalLength(float value)
{
    if (_focalLength != value) {
        _focalLength = value;
        transformChanged();
    }
}

// The reference points into this object, and a later call overwrites what it refers to.
const Matrix& Sprite3D::transformationMatrix() const
{
    if (_rotationX == 0 && _rotationY == 0 && _z == 0) {
        return Container::transformationMatrix();
    }
    float f = _focalLength;
    if (f <= 0) {
        const Stage* s = stage();
        const float w = s != nullptr ? static_cast<float>(s->stageWidth()) : kDefaultStageWidth;
        f = w / (2.0f * std::tan(0.5f));
    }
    const float cz = std::cos(rotation()), sz = std::sin(rotation());
    const float cx = std::cos(_rotationX), sx = std::sin(_rotationX);
    const float cy = std::cos(_rotationY), sy = std::sin(_rotationY);
    const Linear3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    const Linear3 rx{{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}}};
    const Linear3 ry{{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}}};
    // The rightmost factor acts first: rotation in the plane, then about x, then about y.
    const Linear3 r = multiply(ry, multiply(rx, rz));
    // Columns for the plane's x and y axes, scaled.
    float l[3][2];
    for (int i = 0; i < 3; ++i) {
        l[i][0] = r.m[i][0] * scaleX();
        l[i][1] = r.m[i][1] * scaleY();
    }
    const float px = pivotX(), py = pivotY();
    // Moves the pivot to the origin of the turn, so the pivot itself lands at (x, y) at depth _z.
    const float ox = -(l[0][0] * px + l[0][1] * py);
    const float oy = -(l[1][0] * px + l[1][1] * py);
    const float oz = -(l[2][0] * px + l[2][1] * py);
    // Seen from (x, y, -f): a point at depth Z lands at (x + Qx k, y + Qy k), k = f / (f + Z).
    Matrix& m = _matrix3D;
    m.u = l[2][0] / f;
    m.v = l[2][1] / f;
    // Points are divided by this third row. With f = 1000, _z = 1000 and no turn, w is 2, so a
    // point 100 right of the pivot appears 50 right of x.
    m.w = 1 + (oz + _z) / f;
    m.a = x() * m.u + l[0][0];
    m.c = x() * m.v + l[0][1];
    m.tx = x() * m.w + ox;
    m.b = y() * m.u + l[1][0];
    m.d = y() * m.v + l[1][1];
    m.ty = y() * m.w + oy;
    return m;
}

bool Sprite3D::isFacingAway() const
{
    // The plane's normal towards the eye, (0, 0, -1), turned: away when it points along +z.
    const float cx = std::cos(_rotationX), cy = std::cos(_rotationY);
    // Half turns about both axes cancel: (-1) * (-1) is positive, so the front shows again.
    return cx * cy < 0;
}

}  // namespace render
