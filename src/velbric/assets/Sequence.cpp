/*
 * Plays a state's animations as a chain: setState starts the first one, and each FINISH that the
 * current animation reports to onAnimationEvent starts the next, begins the list again or ends the
 * state. The targets and settings stored by renderTo are passed on at every start, so one call
 * serves the animations that follow. The sequence lets go of an animation, listener and targets
 * both, before it moves to another. Events leave through dispatch, whose handlers may call back
 * into the sequence.
 */
#include "velbric/assets/Sequence.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "velbric/core/Align.h"
#include "velbric/core/Node.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"

namespace velbric::assets {

Sequence::Sequence(std::string id, std::string tag, std::vector<base::Ref<SequenceState>> states, double speed)
    : DrawnAsset(std::move(id), std::move(tag)),
      _states(std::move(states)),
      _stateCount(static_cast<std::int32_t>(_states.size())),
      _speed(speed)
{
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (!_states[i]) {
            throw base::ArgumentError("Sequence.Sequence()", "State is null", this->id());
        }
        // A state's index is its position in the list, the same number setState takes.
        _states[i]->setIndex(static_cast<std::int32_t>(i));
    }
}

base::Ref<Asset> Sequence::duplicate() const
{
    return duplicateSequence();
}

base::Ref<Sequence> Sequence::duplicateSequence() const
{
    std::vector<base::Ref<SequenceState>> states;
    states.reserve(_states.size());
    for (const auto& state : _states) {
        states.push_back(state->duplicate());
    }
    return base::make<Sequence>(id(), tag(), std::move(states), _speed);
}

double Sequence::time() const noexcept
{
    return _animation ? _finishedTime + _animation->time() : 0;
}

void Sequence::setSpeed(double speed)
{
    _speed = speed;
    if (_animation && _state) {
        // The two factors multiply: a sequence speed of 2 and an animation factor of 0.5 play at
        // 1.
        _animation->setSpeed(speed * _state->speed(_animationIndex));
    }
}

void Sequence::bind(const base::Object* owner, SequenceListener* listener)
{
    // Binding the listener already held keeps its event object. One whose owner has died reads as
    // null, so it is bound afresh.
    if (listener == this->listener() && listener != nullptr) {
        return;
    }
    _listener.set(owner, listener);
    _event = listener != nullptr ? std::make_shared<SequenceEvent>(this, SequenceEvent::PLAY, nullptr) : nullptr;
}

void Sequence::dispatch(std::int32_t type, SequenceState* state)
{
    SequenceListener* target = listener();
    if (target == nullptr || !_event) {
        return;
    }
    // The handler may rebind the listener or drop the last outside reference to its owner or to
    // this sequence; these locals keep all three until the call returns.
    const std::shared_ptr<SequenceEvent> event = _event;
    const base::Ref<base::Object> hold(_listener.owner());
    const base::Ref<Sequence> self(this);
    // Nested dispatches share this object: a handler that calls setState may find the type and
    // state overwritten when that call returns.
    event->_type = type;
    event->_state = state;
    target->onSequenceEvent(*event);
}

void Sequence::renderTo(display::Image* picture, display::Bitmap* bitmap, std::int32_t align, std::uint32_t color,
                        bool smoothing)
{
    core::Align::check(align, true);
    storeTargets(picture, bitmap, align, color, smoothing);
    if (_animation) {
        _animation->renderTo(picture, bitmap, align, color, smoothing);
    } else {
        clearTargets();
    }
}

void Sequence::clearTargets()
{
    // Only the contents go; the targets stay stored, so the next animation to start draws into
    // them again.
    if (display::Image* image = picture()) {
        image->setTexture(nullptr);
    }
    if (display::Bitmap* bmp = bitmap()) {
        bmp->setBitmapData(nullptr);
    }
}

bool Sequence::hitTest(std::int32_t x, std::int32_t y, bool bitmask, std::int32_t range) const
{
    return _animation && _animation->hitTest(x, y, bitmask, range);
}

void Sequence::startAnimation(std::size_t index)
{
    // Expects a current state and an index inside its list; callers test the list for emptiness or
    // its size first.
    _animation = _state->animations()[index];
    _animationIndex = index;
    _animation->setValues(_speed * _state->speed(index), picture(), bitmap(), align(), color(), smoothing());
    // Listener and values are in place before playback begins, so an event raised by the start
    // itself already reaches this sequence.
    _animation->setListener(this);
    _animation->seekAndPlay(0, 0);
}

void Sequence::setState(std::int32_t state, std::int32_t loops)
{
    const base::Ref<Sequence> self(this);
    if (_state) {
        if (_animation) {
            // Detached first, so that the stop() below does not come back through
            // onAnimationEvent.
            _animation->setListener(nullptr);
            _animation->renderTo(nullptr, nullptr);
        }
        if (_playing) {
            if (_animation) {
                _animation->stop();
            }
            _playing = false;
            const base::Ref<SequenceState> left = _state;
            dispatch(SequenceEvent::STOP, left.get());
        }
        // Cleared only after the STOP dispatch, so its handler still finds the old state through
        // state(). A state started from that handler would be wiped here.
        _state = nullptr;
        _stateIndex = -1;
        _animation = nullptr;
        _finishedTime = 0;
    }
    if (state >= 0 && state < _stateCount) {
        _state = _states[static_cast<std::size_t>(state)];
        _stateIndex = state;
        _loops = loops;
        // A state without animations becomes current all the same, but does not play and sends no
        // PLAY.
        if (!_state->animations().empty()) {
            startAnimation(0);
            _playing = true;
            const base::Ref<SequenceState> started = _state;
            dispatch(SequenceEvent::PLAY, started.get());
        }
    }
    if (!_animation) {
        clearTargets();
    }
    _paused = false;
}

void Sequence::setStateById(std::string_view id, std::int32_t loops)
{
    // State ids were lower-cased at construction, so only the key needs it here.
    std::string key(id);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i]->id() == key) {
            setState(static_cast<std::int32_t>(i), loops);
            return;
        }
    }
    setState(-1, loops);
}

void Sequence::pause(bool pause)
{
    _paused = pause;
    if (_animation) {
        _animation->pause(pause);
    }
}

void Sequence::onAnimationEvent(const AnimationEvent& event)
{
    // Drops events of an animation that is no longer the current one, and those arriving after the
    // state was left.
    if (event.animation() != _animation.get() || !_state) {
        return;
    }
    const base::Ref<Sequence> self(this);
    if (event.type() == AnimationEvent::FINISH) {
        _finishedTime += _animation->frameCount() * Animation::FRAME_TIME;
        // Done even if the same animation is about to repeat; startAnimation gives it listener and
        // targets again.
        _animation->setListener(nullptr);
        _animation->renderTo(nullptr, nullptr);  // Its last frame stays on the picture.
        const std::size_t following = _animationIndex + 1;
        if (following < _state->animations().size()) {
            startAnimation(following);
        } else if (_loops < 0 || _loops > 1) {
            // A count of 3 falls to 2 and 1 and finishes after the third run; 0 and 1 both mean a
            // single run, and a negative count moves ever further from zero.
            --_loops;
            startAnimation(0);
        } else {
            // The state and its last animation stay current after the finish; only playing() turns
            // false.
            _playing = false;
            _finishedTime = 0;
            const base::Ref<SequenceState> finished = _state;
            dispatch(SequenceEvent::FINISH, finished.get());
        }
    } else if (event.type() == AnimationEvent::STOP) {
        _playing = false;  // Stopped from outside: the state stays current, silently.
        _finishedTime = 0;
    }
}

void Sequence::loadResources()
{
    for (const auto& state : _states) {
        for (const auto& animation : state->animations()) {
            animation->loadResources();
        }
    }
}

void Sequence::unloadResources()
{
    for (const auto& state : _states) {
        for (const auto& animation : state->animations()) {
            animation->unloadResources();
        }
    }
}

void Sequence::onDispose()
{
    _listener.clear();
    _event = nullptr;
    // With no listener and no current animation, events raised while the states are disposed below
    // go nowhere.
    _animation = nullptr;
    _playing = false;
    for (const auto& state : _states) {
        state->dispose();
    }
    _states.clear();
    _state = nullptr;
    _stateIndex = -1;
    DrawnAsset::onDispose();
}

}  // namespace velbric::assets
