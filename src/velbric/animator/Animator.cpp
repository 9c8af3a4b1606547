#include "velbric/animator/Animator.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/animator/AnimatorGroup.h"
#include "velbric/core/Node.h"

namespace velbric::animator {

void Animator::checkStopped(std::string_view where) const
{
    if (_playing) {
        throw base::Error(where, "Animator must be stopped");
    }
}

void Animator::checkUngrouped(std::string_view where) const
{
    if (_group.alive()) {
        throw base::Error(where, "Animator is controlled by a group");
    }
}

Property& Animator::addProperty(std::string_view name, std::int32_t type, double min, double max, bool wrap)
{
    checkStopped("Animator.addProperty()");
    if (getProperty(name) != nullptr) {
        throw base::ArgumentError("Animator.addProperty()", "duplicated property", name);
    }
    const tween::Attribute* attribute = nullptr;
    if (_attributes != nullptr) {
        attribute = _attributes->find(name);
        if (attribute == nullptr) {
            throw base::ArgumentError("Animator.addProperty()", "unknown attribute",
                                      std::string(name) + " of " + std::string(_attributes->className()));
        }
    }
    auto property = std::make_unique<Property>(std::string(name), type, min, max, wrap);
    property->_animator = this;
    property->_attribute = attribute;
    _properties.push_back(std::move(property));
    return *_properties.back();
}

Property* Animator::getProperty(std::string_view name) const noexcept
{
    for (const auto& property : _properties) {
        if (property->name() == name) {
            return property.get();
        }
    }
    return nullptr;
}

void Animator::addTask(std::string_view where, double time, base::Task task)
{
    checkStopped(where);
    ScriptKeyframe* keyframe = nullptr;
    for (const auto& k : _scripts) {
        if (k->time() == time) {
            keyframe = k.get();
            break;
        }
    }
    if (keyframe == nullptr) {
        _scripts.push_back(std::make_shared<ScriptKeyframe>(this, time));
        keyframe = _scripts.back().get();
    }
    keyframe->add(Script{std::move(task)});
    raiseDuration(time);
}

Animator& Animator::sync()
{
    checkStopped("Animator.sync()");
    return syncAt(_duration);
}

Animator& Animator::syncAt(double time)
{
    checkStopped("Animator.syncAt()");
    if (!(time >= 0)) {
        throw base::ArgumentError("Animator.syncAt()", "time must be >=0");
    }
    if (time < _duration) {
        throw base::ArgumentError("Animator.syncAt()", "time must be >= duration");
    }
    for (auto it = _properties.rbegin(); it != _properties.rend(); ++it) {
        (*it)->syncAt(time);
    }
    return *this;
}

Animator& Animator::constant(double duration)
{
    checkStopped("Animator.constant()");
    if (!(duration > 0)) {
        throw base::ArgumentError("Animator.constant()", "duration must be >0");
    }
    return syncAt(_duration + duration);
}

void Animator::setSpeed(double speed)
{
    checkUngrouped("Animator.setSpeed()");
    AbstractAnimator::setSpeed(speed);
}

void Animator::reset()
{
    checkUngrouped("Animator.reset()");
    stop();
    clear();
}

void Animator::clear() noexcept
{
    for (auto it = _properties.rbegin(); it != _properties.rend(); ++it) {
        (*it)->reset();
    }
    _scripts.clear();
    _nextScript = 0;
    dropFinishScripts();
    _time = 0;
    _heldBack = 0;
    _duration = 0;
}

void Animator::play(bool resetOnFinish)
{
    checkUngrouped("Animator.play()");
    _paused = false;
    _resetOnFinish = resetOnFinish;
    if (_playing) {
        return;
    }
    preprocess();
    doAction(true, false);
}

void Animator::stop(bool reset)
{
    checkUngrouped("Animator.stop()");
    _paused = false;
    if (_playing) {
        doAction(false, false);
    }
    if (reset) {
        this->reset();
    }
}

void Animator::pause(bool pause)
{
    checkUngrouped("Animator.pause()");
    AbstractAnimator::pause(pause);
}

void Animator::preprocess() noexcept
{
    _time = 0;
    _heldBack = 0;
    for (auto it = _properties.rbegin(); it != _properties.rend(); ++it) {
        (*it)->preprocess();
    }
    // Insertion sort: stable, in place, and quick for the few keyframes an animator has.
    for (std::size_t i = 1; i < _scripts.size(); ++i) {
        for (std::size_t j = i; j > 0 && _scripts[j - 1]->time() > _scripts[j]->time(); --j) {
            std::swap(_scripts[j - 1], _scripts[j]);
        }
    }
    _nextScript = 0;
}

const ScriptKeyframe* Animator::getScriptKeyframe(double time, double lastTime) const noexcept
{
    if (_nextScript >= _scripts.size()) {
        return nullptr;
    }
    const ScriptKeyframe* next = _scripts[_nextScript].get();
    bool after = next->time() > lastTime || next->time() == 0;
    return after && next->time() <= time + kSlack ? next : nullptr;
}

void Animator::gotoTime(double time, double lastTime)
{
    _time = time;
    std::shared_ptr<ScriptKeyframe> due;
    if (getScriptKeyframe(time, lastTime) != nullptr) {
        due = _scripts[_nextScript];  // Held: a script may reset this animator.
        _time = due->time();
        ++_nextScript;
    }
    noteHeldBack(time);  // Before the scripts, which may restart the clock.
    base::Object* target = _target.peek();
    if (target != nullptr && target->disposed()) {
        target = nullptr;
    }
    for (auto it = _properties.rbegin(); it != _properties.rend(); ++it) {
        Property& property = **it;
        if (!property.hasKeyframes()) {
            continue;
        }
        property.gotoTime(_time);
        if (target != nullptr && property._attribute != nullptr) {
            property._attribute->set(*target, property.value());
        }
    }
    if (due) {
        due->execute();
    }
}

void Animator::update(double elapsed)
{
    if (!_playing || _paused) {
        return;
    }
    const double last = _time;
    const double t = stepTarget(elapsed);
    gotoTime(t, last);
    if (listenerProgress()) {
        dispatchEvent(AnimatorEvent::PROGRESS);
    }
    if (_playing && _time == _duration) {
        doAction(false, true);
    }
}

std::string Animator::targetText() const
{
    if (!_hasTarget) {
        return "null";
    }
    const base::Object* target = _target.peek();
    if (target == nullptr || _attributes == nullptr) {
        return "null";
    }
    if (const auto* node = dynamic_cast<const core::Node*>(target)) {
        return node->toString();  // Id, class and tag: the node that the failing script belongs to.
    }
    return "[object " + std::string(_attributes->className()) + "]";
}

void Animator::raiseDuration(double time) noexcept
{
    _duration = std::max(_duration, time);
    if (AnimatorGroup* group = _group.peek()) {
        group->_duration = std::max(group->_duration, _duration);
    }
}

const base::Object& Animator::targetObject() const
{
    return *_target;
}

void Animator::onDispose()
{
    base::Ref<Animator> hold(this);
    if (AnimatorGroup* group = _group.peek()) {
        // Refused while the group plays: groups are stopped before their nodes are disposed.
        base::log::guarded("Animator.dispose()", [&] { group->remove(hold); });
    }
    if (!_group.alive()) {
        stop();
    }
    AbstractAnimator::onDispose();
}

}  // namespace velbric::animator
