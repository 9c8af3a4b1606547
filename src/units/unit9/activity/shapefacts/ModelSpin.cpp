/*
 * Turns a model with the finger and lets it coast after a flick. begin, move and end only record
 * positions and speeds; step, called once a frame, applies them to the transform about the pivot.
 */
#include "units/unit9/activity/shapefacts/ModelSpin.h"

#include <cmath>

#include "render/View3D.h"

namespace units::unit9::activity::shapefacts {
namespace {

const glm::vec3 kYAxis{0, 1, 0};
const glm::vec3 kXAxis{1, 0, 0};

}  // namespace

void ModelSpin::reset(const glm::mat4& transform, const glm::vec3& pivot)
{
    _transform = transform;
    _pivot = pivot;
    _dragging = false;
    _xSpeed = _ySpeed = 0;
}

void ModelSpin::begin(float x, float y)
{
    _x = _previousX = x;
    _y = _previousY = y;
    _xSpeed = _ySpeed = 0;
    _dragging = true;
}

void ModelSpin::move(float x, float y)
{
    _x = x;
    _y = y;
}

void ModelSpin::end(float x, float y)
{
    // The previous position is the last frame's: the speeds are that frame's movement.
    const float dx = _previousX - x;
    // The signs make the coasting continue in the direction of the drag.
    const float dy = y - _previousY;
    _xSpeed = std::abs(dx) > kFlick ? dx : 0;
    _ySpeed = std::abs(dy) > kFlick ? dy : 0;
    _dragging = false;
}

void ModelSpin::turn(float degrees, const glm::vec3& axis)
{
    _transform = render::Object3D::turnAbout(_transform, degrees, axis, _pivot);
}

void ModelSpin::step()
{
    if (_dragging) {
        // Moves since the last step are taken together as one turn.
        turn(-kDegreesPerUnit * (_x - _previousX), kYAxis);
        turn(kDegreesPerUnit * (_y - _previousY), kXAxis);
        _previousX = _x;
        _previousY = _y;
        return;
    }
    // Speeds shrink before they are used, and each axis stops by itself once it falls to kStill.
    _xSpeed *= kInertia;
    _ySpeed *= kInertia;
    if (std::abs(_xSpeed) > kStill) {
        turn(_xSpeed, kYAxis);
    } else {
        _xSpeed = 0;
    }
    if (std::abs(_ySpeed) > kStill) {
        turn(_ySpeed, kXAxis);
    } else {
        _ySpeed = 0;
    }
}

}  // namespace units::unit9::activity::shapefacts
