/*
 * Queues touch changes and, once per call of `advanceTouches`, delivers them in order to the
 * display tree. Each change updates the stored state of its finger, finds the target and is sent
 * from that target up to the stage. The buffers are members, so their capacity is reused from
 * frame to frame.
 */
#include "velbric/display/DisplayStage.h"

#include <algorithm>

namespace velbric::display {

DisplayStage::DisplayStage(int width, int height) : _width(width), _height(height)
{
    _queue.reserve(32);
    _delivering.reserve(32);
    _touches.reserve(10);
    _current.reserve(10);
    _chain.reserve(32);
}

void DisplayStage::enqueueTouch(int id, TouchPhase phase, float x, float y, double timestamp)
{
    _queue.push_back({id, phase, x, y, timestamp});
}

void DisplayStage::clearTouches()
{
    _queue.clear();
    _touches.clear();
}

void DisplayStage::advanceTouches()
{
    // A handler may queue more touches (a test driver does); those wait for the next frame.
    _delivering.swap(_queue);
    // `_delivering` was left empty by the previous call, so the swap also empties `_queue`; new
    // touches go there and cannot disturb this loop.
    for (const Queued& change : _delivering) {
        deliver(change);
    }
    _delivering.clear();
}

void DisplayStage::deliver(const Queued& change)
{
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const DisplayTouch& t) { return t.id == change.id; });
    if (it == _touches.end()) {
        if (change.phase != TouchPhase::Began && change.phase != TouchPhase::Hover) {
            return;  // The device reports the end of a finger we never saw begin.
        }
        DisplayTouch touch;
        touch.id = change.id;
        // Previous and current position start equal, so a new touch reports no movement.
        touch.globalX = touch.previousGlobalX = change.x;
        touch.globalY = touch.previousGlobalY = change.y;
        touch.tapCount = 1;
        _touches.push_back(touch);
        it = _touches.end() - 1;
    }
    DisplayTouch& touch = *it;
    touch.previousGlobalX = touch.globalX;
    touch.previousGlobalY = touch.globalY;
    touch.globalX = change.x;
    touch.globalY = change.y;
    touch.phase = change.phase;
    touch.timestamp = change.timestamp;
    // Later phases keep this target even when the finger has moved off it.
    if (change.phase == TouchPhase::Began || change.phase == TouchPhase::Hover) {
        DisplayObject* hit = hitTest({change.x, change.y});
        touch.target = hit != nullptr ? hit : this;
    }
    for (DisplayTouch& other : _touches) {
        if (&other != &touch && other.phase != TouchPhase::Hover) {
            other.phase = TouchPhase::Stationary;
        }
    }
    _current.clear();
    // These pointers into `_touches` hold only for this delivery, so handlers must not keep them.
    for (const DisplayTouch& t : _touches) {
        _current.push_back(&t);
    }

    // The chain is fixed before anyone hears the event, and held, so handlers may tear it down.
    _chain.clear();
    DisplayObject* target = touch.target.peek();
    for (DisplayObject* o = target; o != nullptr; o = o->parent()) {
        _chain.emplace_back(o);
    }
    // Reached when the target is gone or no longer in the tree; the stage still hears the event.
    if (_chain.empty() || _chain.back().get() != this) {
        _chain.emplace_back(this);
    }
    const DisplayTouchEvent event{change.timestamp, &_current};
    for (std::size_t i = 0; i < _chain.size(); ++i) {
        _chain[i]->dispatchTouch(event);
    }
    _chain.clear();
    if (change.phase == TouchPhase::Ended) {
        // Removed only after the dispatch, so handlers see the touch in its ended phase, and
        // looked up by id again because a handler may have cleared the list.
        std::erase_if(_touches, [&](const DisplayTouch& t) { return t.id == change.id; });
    }
}

}  // namespace velbric::display
