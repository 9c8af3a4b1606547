/*
 * Runs the part of an animator's life that its kinds share: starting and ending a run, aiming a
 * step, and telling the listener. Subclasses supply `play`, `stop` and `update` and go through
 * `doAction`, which enters or leaves the manager's list and sends the events in a fixed order.
 */
#include "velbric/animator/AbstractAnimator.h"

#include <algorithm>

#include "base/Error.h"
#include "velbric/animator/AnimatorManager.h"

namespace velbric::animator {

void AbstractAnimator::setSpeed(double speed)
{
    _speed = speed;
}

double AbstractAnimator::stepTarget(double elapsed) const noexcept
{
    // With the clock at 1, a step of 0.1 at speed 2 and 0.05 held back, the target is 1.25; a
    // duration within the slack of that is returned exactly.
    const double t = _time + elapsed * _speed + _heldBack;
    return t + kSlack >= _duration ? _duration : t;
}

void AbstractAnimator::restart(bool resetOnFinish)
{
    stop();
    play(resetOnFinish);
}

void AbstractAnimator::pause(bool pause)
{
    _paused = pause;
}

AnimatorListener* AbstractAnimator::listener() const noexcept
{
    return _listenerOwner.alive() ? _listener : nullptr;
}

void AbstractAnimator::bind(const base::Object* owner, AnimatorListener* listener)
{
    if (listener == nullptr) {
        _listenerOwner.reset();
        _listener = nullptr;
        _event.reset();
        return;
    }
    // A dead owner makes `listener()` null, so a new listener at the old address is still bound
    // afresh.
    if (listener == this->listener() && _event) {
        return;  // The same listener keeps its event object.
    }
    _listenerOwner = owner;
    _listener = listener;
    _event = std::make_shared<AnimatorEvent>(this, AnimatorEvent::PLAY, 0, 0);
}

void AbstractAnimator::dispatchEvent(std::int32_t type)
{
    AnimatorListener* target = listener();
    if (target == nullptr || !_event) {
        return;
    }
    // The callback may change the listener or drop its last reference; these two holds keep the
    // event and the receiver alive until it returns. The event object is reused, so a listener
    // that needs the values later must copy them.
    std::shared_ptr<AnimatorEvent> event = _event;
    base::Ref<base::Object> hold(_listenerOwner.peek());
    event->_animator = this;
    event->_type = type;
    event->_time = _time;
    event->_progress = progress();
    target->onAnimatorEvent(*event);
}

void AbstractAnimator::addFinishTask(base::Task task)
{
    if (_playing) {
        throw base::Error("AbstractAnimator.addFinishScript()", "Animator must be stopped");
    }
    if (!_finishScripts) {
        _finishScripts = std::make_shared<ScriptKeyframe>(this, 0);
    }
    _finishScripts->add(Script{std::move(task)});
}

void AbstractAnimator::doAction(bool play, bool automatic)
{
    if (play) {
        AnimatorManager::add(this);
        _playing = true;
        dispatchEvent(AnimatorEvent::PLAY);
        if (_listenerProgress) {
            dispatchEvent(AnimatorEvent::PROGRESS);
        }
        // A step of no length lets the subclass act at the current time without waiting for the
        // next frame.
        update(0);
        return;
    }
    _playing = false;
    base::Ref<AbstractAnimator> hold(this);  // The manager's hold goes with the removal.
    AnimatorManager::remove(this);
    if (!automatic) {
        if (_listenerProgress) {
            dispatchEvent(AnimatorEvent::PROGRESS);
        }
        dispatchEvent(AnimatorEvent::STOP);
        return;
    }
    // The local copy keeps the scripts alive if one of them resets this animator.
    if (std::shared_ptr<ScriptKeyframe> scripts = _finishScripts) {
        scripts->execute();
    }
    dispatchEvent(AnimatorEvent::FINISH);
    // A finish script or the FINISH listener may have started a new run, whose keys must not be
    // dropped.
    if (!_playing && _resetOnFinish) {
        reset();
    }
}

}  // namespace velbric::animator
