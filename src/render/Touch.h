#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {

class DisplayObject;

/// Hover is a mouse moving with no button down; the others follow a finger.
enum class TouchPhase : std::uint8_t { Hover, Began, Moved, Stationary, Ended };

/// One finger (or the mouse) as the touch processor reports it, in stage coordinates. Its target
/// is the object hit when it began (or hovered), kept for all its later phases.
class Touch {
public:
    [[nodiscard]] int id() const noexcept { return _id; }
    [[nodiscard]] TouchPhase phase() const noexcept { return _phase; }
    [[nodiscard]] float globalX() const noexcept { return _globalX; }
    [[nodiscard]] float globalY() const noexcept { return _globalY; }
    [[nodiscard]] float previousGlobalX() const noexcept { return _previousX; }
    [[nodiscard]] float previousGlobalY() const noexcept { return _previousY; }
    /// 1 for a single tap, 2 for the second of a quick double tap, and so on.
    [[nodiscard]] int tapCount() const noexcept { return _tapCount; }
    /// Seconds of the processor's clock when the touch last changed.
    [[nodiscard]] double timestamp() const noexcept { return _timestamp; }
    [[nodiscard]] float pressure() const noexcept { return _pressure; }
    [[nodiscard]] float width() const noexcept { return _width; }
    [[nodiscard]] float height() const noexcept { return _height; }
    [[nodiscard]] DisplayObject* target() const noexcept { return _target.peek(); }

    /// The position, the previous position and the movement in `space`'s coordinates.
    [[nodiscard]] Point getLocation(const DisplayObject& space) const;
    [[nodiscard]] Point getPreviousLocation(const DisplayObject& space) const;
    [[nodiscard]] Point getMovement(const DisplayObject& space) const;
    /// Whether the target is `object` or lies inside it.
    [[nodiscard]] bool isTouching(const DisplayObject& object) const;

private:
    friend class TouchProcessor;
    int _id = 0;
    TouchPhase _phase = TouchPhase::Began;
    float _globalX = 0, _globalY = 0, _previousX = 0, _previousY = 0;
    int _tapCount = 0;
    double _timestamp = 0;
    float _pressure = 1, _width = 1, _height = 1;
    base::Weak<DisplayObject> _target;
};

/// What a touch listener receives: every current touch of one delivery, changed or not. The
/// processor reuses one event, so a listener copies what it keeps.
class TouchEvent {
public:
    [[nodiscard]] double timestamp() const noexcept { return _timestamp; }
    [[nodiscard]] const std::vector<const Touch*>& touches() const noexcept { return _touches; }
    /// The object whose listeners are running.
    [[nodiscard]] DisplayObject* currentTarget() const noexcept { return _current; }
    /// Appends the touches whose target is `target` or inside it (any target for none), in the
    /// given phase (any for none), to `out`.
    void getTouches(const DisplayObject* target, const TouchPhase* phase, std::vector<const Touch*>& out) const;
    /// The first such touch, or none; `id` below 0 matches any.
    [[nodiscard]] const Touch* getTouch(const DisplayObject* target, const TouchPhase* phase = nullptr,
                                        int id = -1) const;

private:
    friend class TouchProcessor;
    double _timestamp = 0;
    std::vector<const Touch*> _touches;
    DisplayObject* _current = nullptr;
};

}  // namespace render
