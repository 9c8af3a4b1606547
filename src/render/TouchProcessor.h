#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "platform/Events.h"
#include "render/Touch.h"

namespace render {

class Stage;

/// Turns queued touch input into touch events on the display tree. Input is queued as it arrives
/// and processed only when the frame loop calls `advance`: each touch that began (or hovers) is hit
/// tested once and keeps that target; every change is delivered to the target's listeners and then
/// to each ancestor's, up to the stage, each object at most once a delivery. Moves of one touch
/// queued within a frame merge into one. The processor has no clock of its own: `advance` carries
/// the time. Owned by whoever runs the frame loop.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage);

    /// Queues input in stage coordinates. A move of an id that is not down counts as hover.
    void enqueue(int id, TouchPhase phase, float x, float y, float pressure = 1, float width = 1, float height = 1);
    /// Queues a device event (screen pixels are stage units).
    void enqueue(const platform::TouchEvent& event);
    /// Advances the processor's clock by `seconds` and delivers everything queued.
    void advance(double seconds);
    /// Ends every current touch without delivering anything (the application went away).
    void cancelTouches();

    [[nodiscard]] int numCurrentTouches() const noexcept { return static_cast<int>(_current.size()); }
    /// Two taps count as one multiple tap within this time (seconds) and distance (stage units).
    [[nodiscard]] double multiTapTime() const noexcept { return _multiTapTime; }
    void setMultiTapTime(double seconds) noexcept { _multiTapTime = seconds; }
    [[nodiscard]] float multiTapDistance() const noexcept { return _multiTapDistance; }
    void setMultiTapDistance(float distance) noexcept { _multiTapDistance = distance; }

private:
    struct Input {
        int id;
        TouchPhase phase;
        float x, y, pressure, width, height;
    };
    void process(std::size_t begin, std::size_t end);
    void deliver();
    Touch* find(int id) noexcept;

    Stage& _stage;
    double _time = 0;
    double _multiTapTime = 0.3;
    float _multiTapDistance = 25;
    std::vector<Input> _queue;
    std::vector<Touch> _current;
    std::vector<int> _changed;  // Ids changed in the delivery at hand.
    std::vector<int> _down;     // Ids down as queued so far.
    std::vector<Touch> _lastTaps;
    std::vector<base::Ref<DisplayObject>> _chain;
    TouchEvent _event;
};

}  // namespace render
