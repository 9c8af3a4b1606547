#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/Touch.h"

namespace render {
class Touch;
class TouchEvent;
}  // namespace render

namespace velbric::core {

/// The touches that reached one listening node in one delivery. Each subscribed node keeps one
/// and refills it every time, so a listener must not keep it (or its touches) past the call.
///
/// Also holds the single-owner rule: unless the game enables multitouch, the first touch that
/// begins on a touchable listening node while no touchable owner exists owns input; every other
/// touch that begins meanwhile is ignored until it lifts.
class TouchEvent : public base::Object {
public:
    explicit TouchEvent(Node* node) : _node(node) { _touches.resize(1); }

    [[nodiscard]] Node* node() const { return _node.peek(); }
    [[nodiscard]] double timestamp() const { return _timestamp; }
    [[nodiscard]] const Touch& touch() const { return _touches.front(); }
    [[nodiscard]] int touchCount() const { return _count; }
    [[nodiscard]] const Touch& touchAt(int index) const;
    /// The first accepted touch of that phase (any when empty) and id (any when negative).
    [[nodiscard]] const Touch* getTouch(std::string_view phase = {}, int id = -1) const;
    std::vector<const Touch*>& getTouches(std::vector<const Touch*>& result, std::string_view phase = {}) const;

    // Engine-internal: the owner state.
    static int lastId;
    static base::Weak<Node> lastNode;
    static bool resetLast;
    static std::vector<int> ignored;
    /// Clears the owner state (at scene switches, and when the owner is hidden or made untouchable).
    static void reset();
    /// The frame loop's release step: frees the owner once its touch has ended.
    static void releaseEndedOwner();
    /// Whether a node is on stage and it and every group above it are visible and touchable.
    static bool touchableOnStage(const Node* node);

    /// Delivers one display event to the node that owns this event object.
    void deliver(render::TouchEvent& event, bool allTouches, bool handlesOwn, bool multitouch);

private:
    bool accept(const render::Touch& touch, bool multitouch);
    void clear();

    base::Weak<Node> _node;
    double _timestamp = 0;
    std::vector<Touch> _touches;
    int _count = 0;
    std::vector<const render::Touch*> _gpu;
};

}  // namespace velbric::core
