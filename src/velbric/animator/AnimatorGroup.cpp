#include "velbric/animator/AnimatorGroup.h"

#include <algorithm>

#include "base/Error.h"

namespace velbric::animator {

void AnimatorGroup::checkStopped(std::string_view where) const
{
    if (_playing) {
        throw base::Error(where, "AnimatorGroup must be stopped");
    }
}

void AnimatorGroup::add(const base::Ref<Animator>& animator)
{
    if (animator->group() != nullptr) {
        throw base::Error("AnimatorGroup.add()", "animator has group");
    }
    checkStopped("AnimatorGroup.add()");
    if (animator->playing()) {
        throw base::Error("AnimatorGroup.add()", "animator must be stopped");
    }
    animator->_group = this;
    _animators.push_back(animator);
    _duration = std::max(_duration, animator->duration());
}

void AnimatorGroup::remove(const base::Ref<Animator>& animator)
{
    if (animator->group() != this) {
        throw base::Error("AnimatorGroup.remove()", "animator not in group");
    }
    checkStopped("AnimatorGroup.remove()");
    animator->_group.reset();
    std::erase(_animators, animator);
    recomputeDuration();
}

void AnimatorGroup::removeAll()
{
    while (!_animators.empty()) {
        remove(base::Ref<Animator>(_animators.back()));
    }
}

void AnimatorGroup::recomputeDuration() noexcept
{
    _duration = 0;
    for (const auto& member : _animators) {
        _duration = std::max(_duration, member->duration());
    }
}

Animator& AnimatorGroup::scriptAnimator(std::string_view where)
{
    checkStopped(where);
    if (!_scripts) {
        _scripts = base::make<Animator>();
    }
    if (_scripts->group() != this) {
        add(_scripts);  // Made on first use; back in the group after a removeAll.
    }
    return *_scripts;
}

AnimatorGroup& AnimatorGroup::sync()
{
    checkStopped("AnimatorGroup.sync()");
    return syncAt(_duration);
}

AnimatorGroup& AnimatorGroup::syncAt(double time)
{
    checkStopped("AnimatorGroup.syncAt()");
    if (!(time >= 0)) {
        throw base::ArgumentError("AnimatorGroup.syncAt()", "time must be >=0");
    }
    if (time < _duration) {
        throw base::ArgumentError("AnimatorGroup.syncAt()", "time must be >= duration");
    }
    for (auto it = _animators.rbegin(); it != _animators.rend(); ++it) {
        if ((*it)->propertyCount() > 0) {
            (*it)->syncAt(time);
        }
    }
    return *this;
}

AnimatorGroup& AnimatorGroup::constant(double duration)
{
    checkStopped("AnimatorGroup.constant()");
    if (!(duration > 0)) {
        throw base::ArgumentError("AnimatorGroup.constant()", "duration must be >0");
    }
    return syncAt(_duration + duration);
}

void AnimatorGroup::reset()
{
    stop();
    for (const auto& member : _animators) {
        member->clear();
    }
    dropFinishScripts();
    _time = 0;
    _duration = 0;
}

void AnimatorGroup::play(bool resetOnFinish)
{
    _paused = false;
    _resetOnFinish = resetOnFinish;
    if (_playing) {
        return;
    }
    _time = 0;
    _heldBack = 0;
    for (const auto& member : _animators) {
        member->preprocess();
    }
    if (_scripts) {
        _scripts->_duration = _duration;
    }
    doAction(true, false);
}

void AnimatorGroup::stop(bool reset)
{
    _paused = false;
    if (_playing) {
        doAction(false, false);
    }
    if (reset) {
        this->reset();
    }
}

void AnimatorGroup::update(double elapsed)
{
    if (!_playing || _paused) {
        return;
    }
    const double last = _time;
    const double target = stepTarget(elapsed);
    double t = target;
    bool snapped = false;
    for (auto it = _animators.rbegin(); it != _animators.rend(); ++it) {
        if (const ScriptKeyframe* due = (*it)->getScriptKeyframe(target, last)) {
            // The earliest script due; it may stand a tolerance past the target.
            t = snapped ? std::min(t, due->time()) : due->time();
            snapped = true;
        }
    }
    _time = t;
    noteHeldBack(target);
    // Scripts may stop the group and change its members: walk by index, holding each member.
    for (std::size_t i = _animators.size(); i > 0; --i) {
        if (i > _animators.size()) {
            i = _animators.size();
            if (i == 0) {
                break;
            }
        }
        base::Ref<Animator> member = _animators[i - 1];
        member->gotoTime(t, last);
    }
    if (listenerProgress()) {
        dispatchEvent(AnimatorEvent::PROGRESS);
    }
    if (_playing && _time == _duration) {
        doAction(false, true);
    }
}

void AnimatorGroup::onDispose()
{
    base::Ref<AnimatorGroup> hold(this);
    stop();
    AbstractAnimator::onDispose();
}

}  // namespace velbric::animator
