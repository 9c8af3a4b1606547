#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace units::unit9::activity::shapefacts {

/// How the child turns the model: a drag turns it about the fixed axes of its parent's space
/// (Y up), -0.3 degrees about Y a design unit to the right and 0.3 about X a unit down, so that
/// its front follows the finger whatever the way it faces; a release after more than 10 units in
/// the drag's last frame leaves it turning by that last movement, a degree a unit, slowing by 0.8
/// every frame. Counted per frame of the fixed 60. Owned by the shape-facts scene.
class ModelSpin {
public:
    static constexpr float kDegreesPerUnit = 0.3f;
    static constexpr float kInertia = 0.8f;
    static constexpr float kFlick = 10;
    static constexpr float kStill = 0.001f;

    /// Starts from the model's transform, turning through `pivot`.
    void reset(const glm::mat4& transform, const glm::vec3& pivot);

    void begin(float x, float y);
    void move(float x, float y);
    void end(float x, float y);
    /// A turn of `degrees` about `axis` of the parent's space (the demonstration's swings).
    void turn(float degrees, const glm::vec3& axis);
    /// One frame: the drag's movement since the last frame, or the spin left after a release.
    void step();

    [[nodiscard]] const glm::mat4& transform() const noexcept { return _transform; }
    [[nodiscard]] bool dragging() const noexcept { return _dragging; }
    [[nodiscard]] float xSpeed() const noexcept { return _xSpeed; }
    [[nodiscard]] float ySpeed() const noexcept { return _ySpeed; }

private:
    glm::mat4 _transform{1.0f};
    glm::vec3 _pivot{0.0f};
    bool _dragging = false;
    float _x = 0, _y = 0, _previousX = 0, _previousY = 0;
    float _xSpeed = 0, _ySpeed = 0;
};

}  // namespace units::unit9::activity::shapefacts
