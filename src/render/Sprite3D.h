#pragma once

#include "render/Container.h"

namespace render {

/// A container that can turn about the x and y axes and move in depth, drawn in perspective: the
/// eye looks at the sprite's position (its pivot) from a distance of about the stage width, as a
/// card turned in the hand. Its children lie flat in its plane; it nests in ordinary containers and
/// in other 3D sprites.
class Sprite3D : public Container {
public:
    /// Turn about the vertical axis, radians: positive turns the right edge away.
    [[nodiscard]] float rotationY() const noexcept { return _rotationY; }
    void setRotationY(float radians);
    /// Turn about the horizontal axis, radians: positive turns the top edge away.
    [[nodiscard]] float rotationX() const noexcept { return _rotationX; }
    void setRotationX(float radians);
    /// Depth: positive moves away from the eye.
    [[nodiscard]] float z() const noexcept { return _z; }
    void setZ(float value);
    /// The distance of the eye from the plane z = 0, in the parent's units; 0 (default) uses
    /// the stage width / (2 tan 0.5), a field of view of one radian.
    [[nodiscard]] float focalLength() const noexcept { return _focalLength; }
    void setFocalLength(float value);

    [[nodiscard]] const Matrix& transformationMatrix() const override;
    /// True when the sprite turns its back to the eye (its children are seen mirrored).
    [[nodiscard]] bool isFacingAway() const;

private:
    float _rotationX = 0;
    float _rotationY = 0;
    float _z = 0;
    float _focalLength = 0;
    mutable Matrix _matrix3D;
};

}  // namespace render
