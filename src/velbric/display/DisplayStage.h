#pragma once

#include <vector>

#include "velbric/display/DisplayContainer.h"

namespace velbric::display {

/// The top of the GPU display tree, one screen pixel per unit. It queues the device's touches,
/// hit-tests each when it begins, and delivers the queue only when the frame loop advances it:
/// each change goes to the touch's target first, then to every container above it, the stage last.
class DisplayStage : public DisplayContainer {
public:
    DisplayStage(int width, int height);

    [[nodiscard]] int stageWidth() const { return _width; }
    [[nodiscard]] int stageHeight() const { return _height; }
    DisplayObject* root() const override { return const_cast<DisplayStage*>(this); }

    /// Queues one finger's change, in stage pixels.
    void enqueueTouch(int id, TouchPhase phase, float x, float y, double timestamp);
    /// Delivers every queued change in order.
    void advanceTouches();
    [[nodiscard]] std::size_t queuedTouches() const { return _queue.size(); }
    /// Forgets every finger (the device lost them, or a test starts afresh).
    void clearTouches();

private:
    struct Queued {
        int id;
        TouchPhase phase;
        float x;
        float y;
        double timestamp;
    };
    void deliver(const Queued& change);

    int _width;
    int _height;
    std::vector<Queued> _queue;
    std::vector<Queued> _delivering;
    std::vector<DisplayTouch> _touches;
    std::vector<const DisplayTouch*> _current;
    std::vector<base::Ref<DisplayObject>> _chain;
};

}  // namespace velbric::display
