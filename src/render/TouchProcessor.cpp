/*
 * Turns raw inputs into touch events. `enqueue` filters and merges inputs as they arrive;
 * `advance` then cuts the queue into batches, and for each one `process` updates the live touches
 * and `deliver` sends one shared event to the targets of the changed touches and their parents.
 * `_down` follows the inputs as they are queued and `_current` as they are processed, so the two
 * can differ until the next `advance`.
 */
#include "render/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "render/Container.h"
#include "render/Stage.h"

namespace render {

TouchProcessor::TouchProcessor(Stage& stage) : _stage(stage)
{
    _queue.reserve(64);
    _current.reserve(16);
    _changed.reserve(16);
    _lastTaps.reserve(16);
    _chain.reserve(64);
    _down.reserve(16);
}

void TouchProcessor::enqueue(int id, TouchPhase phase, float x, float y, float pressure, float width, float height)
{
    // `_down` decides what an input means: a move of an id that is not down becomes a hover, and
    // an end without a begin is dropped.
    auto down = std::find(_down.begin(), _down.end(), id);
    if (phase == TouchPhase::Began) {
        if (down == _down.end()) {
            _down.push_back(id);
        }
    } else if (phase == TouchPhase::Ended) {
        if (down == _down.end()) {
            return;  // An end of nothing: a release outside that never began.
        }
        _down.erase(down);
    } else if (phase == TouchPhase::Moved && down == _down.end()) {
        phase = TouchPhase::Hover;
    }
    if (phase == TouchPhase::Moved || phase == TouchPhase::Hover) {
        // Merge with a move of the same touch queued since its last other input.
        for (auto it = _queue.rbegin(); it != _queue.rend(); ++it) {
            if (it->id != id) {
                continue;
            }
            if (it->phase == phase) {
                *it = Input{id, phase, x, y, pressure, width, height};
                return;
            }
            // The newest other input of this touch stops the search, so a move never slips ahead
            // of it: Began, Moved to 5, Moved to 9 leaves Began, Moved to 9, but a move after a
            // later Began is queued anew.
            break;
        }
    }
    _queue.push_back(Input{id, phase, x, y, pressure, width, height});
}

void TouchProcessor::enqueue(const platform::TouchEvent& event)
{
    TouchPhase phase = TouchPhase::Moved;
    switch (event.phase) {
        case platform::TouchPhase::Began:
            phase = TouchPhase::Began;
            break;
        case platform::TouchPhase::Moved:
            phase = TouchPhase::Moved;
            break;
        case platform::TouchPhase::Stationary:
            // Nothing to queue: `process` itself marks as stationary the touches that got no
            // input.
            return;
        case platform::TouchPhase::Ended:
            phase = TouchPhase::Ended;
            break;
    }
    enqueue(event.id, phase, event.x, event.y);
}

Touch* TouchProcessor::find(int id) noexcept
{
    for (Touch& t : _current) {
        if (t._id == id) {
            return &t;
        }
    }
    return nullptr;
}

void TouchProcessor::advance(double seconds)
{
    _time += seconds;
    // Batches hold each touch at most once, so a tap that began and ended in one frame is seen
    // as two deliveries.
    std::size_t begin = 0;
    // A batch ends before the first id it already holds: Began 1, Began 2, Ended 1 gives the
    // batches Began 1, Began 2 and then Ended 1.
    while (begin < _queue.size()) {
        std::size_t end = begin;
        while (end < _queue.size()) {
            bool repeat = false;
            for (std::size_t k = begin; k < end; ++k) {
                if (_queue[k].id == _queue[end].id) {
                    repeat = true;
                    break;
                }
            }
            if (repeat) {
                break;
            }
            ++end;
        }
        process(begin, end);
        begin = end;
    }
    _queue.clear();
}

void TouchProcessor::process(std::size_t begin, std::size_t end)
{
    // Ages every touch first, so that one without input in this batch reports no movement. A
    // hovering touch keeps its phase.
    for (Touch& t : _current) {
        if (t._phase == TouchPhase::Began || t._phase == TouchPhase::Moved) {
            t._phase = TouchPhase::Stationary;
        }
        t._previousX = t._globalX;
        t._previousY = t._globalY;
    }
    _lastTaps.erase(std::remove_if(_lastTaps.begin(), _lastTaps.end(),
                                   [this](const Touch& t) { return _time - t._timestamp > _multiTapTime; }),
                    _lastTaps.end());
    _changed.clear();
    for (std::size_t i = begin; i < end; ++i) {
        const Input& in = _queue[i];
        Touch* touch = find(in.id);
        if (touch == nullptr) {
            Touch fresh;
            fresh._id = in.id;
            fresh._globalX = fresh._previousX = in.x;
            fresh._globalY = fresh._previousY = in.y;
            _current.push_back(fresh);
            // Valid only until the next `push_back`, so it is not kept beyond this input.
            touch = &_current.back();
        }
        touch->_previousX = touch->_globalX;
        touch->_previousY = touch->_globalY;
        touch->_globalX = in.x;
        touch->_globalY = in.y;
        touch->_phase = in.phase;
        touch->_timestamp = _time;
        touch->_pressure = in.pressure;
        touch->_width = in.width;
        touch->_height = in.height;
        // Moves and ends skip the hit test and keep the target found earlier, even when the finger
        // has left it. A miss falls to the stage.
        if (in.phase == TouchPhase::Began || in.phase == TouchPhase::Hover) {
            DisplayObject* hit = _stage.hitTest(_stage.globalToLocal({in.x, in.y}));
            touch->_target = base::Weak<DisplayObject>(hit != nullptr ? hit : &_stage);
        }
        // A mouse that hovered before the press already has a touch here; resetting its previous
        // position keeps the jump to the press from counting as movement.
        if (in.phase == TouchPhase::Began) {
            touch->_previousX = in.x;
            touch->_previousY = in.y;
            touch->_tapCount = 1;
            // A begin near a remembered one takes its count plus one and replaces it, so three
            // quick taps count 1, 2, 3. The copies keep the place and time of the begin, so the
            // time limit runs from press to press.
            for (auto it = _lastTaps.begin(); it != _lastTaps.end(); ++it) {
                if (std::hypot(it->_globalX - in.x, it->_globalY - in.y) <= _multiTapDistance) {
                    touch->_tapCount = it->_tapCount + 1;
                    _lastTaps.erase(it);
                    break;
                }
            }
            _lastTaps.push_back(*touch);
        }
        _changed.push_back(in.id);
    }
    deliver();
    // Only after delivery, so that listeners see the ended touch once. Hovering touches stay.
    _current.erase(
        std::remove_if(_current.begin(), _current.end(), [](const Touch& t) { return t._phase == TouchPhase::Ended; }),
        _current.end());
}

void TouchProcessor::deliver()
{
    _event._timestamp = _time;
    _event._touches.clear();
    // These point into `_current`, so they hold only while its elements stay in place.
    for (const Touch& t : _current) {
        _event._touches.push_back(&t);
    }
    _chain.clear();
    for (int id : _changed) {
        const Touch* touch = find(id);
        if (touch == nullptr) {
            continue;
        }
        // Runs from the target up to the root, adding each object once: two fingers on one button
        // give it a single call, with both touches in the event.
        for (DisplayObject* o = touch->target(); o != nullptr; o = o->parent()) {
            bool seen = false;
            for (const auto& c : _chain) {
                if (c.get() == o) {
                    seen = true;
                    break;
                }
            }
            if (!seen) {
                _chain.push_back(base::ref(o));
            }
        }
        if (touch->target() == nullptr || touch->target()->root() != &_stage) {
            // A target that left the stage, or is gone, still lets the stage hear the touch.
            bool seen = false;
            for (const auto& c : _chain) {
                seen = seen || c.get() == &_stage;
            }
            if (!seen) {
                _chain.push_back(base::ref<DisplayObject>(&_stage));
            }
        }
    }
    // Held in `_chain` while the listeners run: they may remove or dispose what was hit.
    for (std::size_t i = 0; i < _chain.size(); ++i) {
        DisplayObject& o = *_chain[i];
        // Checked at each object's turn, since a listener called earlier in this loop may have
        // disposed it.
        if (o.disposed() || !o.hasTouchHandlers()) {
            continue;
        }
        _event._current = &o;
        o.dispatchTouchEvent(_event);
    }
    _event._current = nullptr;
    _chain.clear();
}

// Forgets everything without delivering an end. As `_down` is emptied too, a finger still on the
// glass counts as hovering when it moves, and its release is dropped.
void TouchProcessor::cancelTouches()
{
    _queue.clear();
    _current.clear();
    _down.clear();
    _lastTaps.clear();
}

}  // namespace render
