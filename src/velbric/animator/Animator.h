#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "tween/Attribute.h"
#include "velbric/animator/AbstractAnimator.h"
#include "velbric/animator/Property.h"
#include "velbric/animator/ScriptKeyframe.h"

namespace velbric::animator {

class AnimatorGroup;

/// The engine's one device for timing on the game clock: drives named attributes of a target
/// through keyframed properties and calls scripts at given times of its clock. A delayed call is
/// an animator without target holding one script, played and forgotten:
///
///     auto delay = base::make<Animator>();
///     delay->addScript(2, this, [this] { showHint(); }).play();
///
/// The target is held weakly; its attributes are reached through its attribute table. Build
/// (properties, keys, scripts) while stopped, then `play`; the frame loop steps it from there.
class Animator : public AbstractAnimator {
public:
    /// An animator without target: its properties are read through `getProperty(name)->value()`.
    Animator() = default;
    template <tween::Target T>
    explicit Animator(T* target) : _target(target), _attributes(target ? &target->attributes() : nullptr)
    {
        _hasTarget = target != nullptr;
    }
    template <tween::Target T>
    explicit Animator(const base::Ref<T>& target) : Animator(target.get())
    {
    }

    /// The target, or none (also once it has been freed).
    [[nodiscard]] base::Object* target() const noexcept { return _target.peek(); }
    [[nodiscard]] bool hasTarget() const noexcept { return _hasTarget; }
    /// The group that controls this animator, or none.
    [[nodiscard]] AnimatorGroup* group() const noexcept { return _group.peek(); }

    /// A new property driving the target's attribute `name`.
    Property& addProperty(std::string_view name, std::int32_t type = Property::NUMBER,
                          double min = Property::DEFAULT_MIN, double max = Property::DEFAULT_MAX, bool wrap = false);
    [[nodiscard]] Property* getProperty(std::string_view name) const noexcept;
    [[nodiscard]] std::size_t propertyCount() const noexcept { return _properties.size(); }

    /// Runs what `fn` binds when the clock reaches `time`; dropped with `owner`.
    template <class F>
    Animator& addScript(double time, const base::Object* owner, F&& fn)
    {
        addTask("Animator.addScript()", time, base::Task(owner, std::forward<F>(fn)));
        return *this;
    }
    /// A script at the current end.
    template <class F>
    Animator& addSyncScript(const base::Object* owner, F&& fn)
    {
        checkStopped("Animator.addSyncScript()");
        return addScript(_duration > 0 ? _duration : 0, owner, std::forward<F>(fn));
    }
    /// Every property holds its last value up to the current duration.
    Animator& sync();
    /// Every property holds its last value up to `time` (taking the target's value if it has no key).
    Animator& syncAt(double time);
    /// Every property holds still for `duration` more seconds.
    Animator& constant(double duration);

    void setSpeed(double speed) override;
    void reset() override;
    void play(bool resetOnFinish = true) override;
    void stop(bool reset = false) override;
    void pause(bool pause) override;

    // Engine-internal: the parts of a run that a group drives.
    void update(double elapsed) override;
    [[nodiscard]] std::string targetText() const override;
    /// Drops keys, timed scripts and finish scripts; clock and duration 0.
    void clear() noexcept;
    /// Prepares a run: clock 0, automatic tangents, timed scripts in time order.
    void preprocess() noexcept;
    /// The next timed script keyframe if it falls due in a step from `lastTime` to `time`.
    [[nodiscard]] const ScriptKeyframe* getScriptKeyframe(double time, double lastTime) const noexcept;
    /// Moves the clock to `time`: fires at most one due script keyframe (snapping the clock to
    /// it, and noting what the snap held back for the next step), writes every property with keys
    /// into the target, then runs that keyframe's scripts.
    void gotoTime(double time, double lastTime);

    /// Raises the duration (and its group's) to `time`.
    void raiseDuration(double time) noexcept;
    /// The live target, for reading its current attributes.
    [[nodiscard]] const base::Object& targetObject() const;

protected:
    /// Leaves its group, then stops. A node's dispose disposes its own animator this way.
    void onDispose() override;

private:
    friend class AnimatorGroup;

    void addTask(std::string_view where, double time, base::Task task);
    void checkStopped(std::string_view where) const;
    void checkUngrouped(std::string_view where) const;

    base::Weak<base::Object> _target;
    const tween::Attributes* _attributes = nullptr;
    bool _hasTarget = false;
    std::vector<std::unique_ptr<Property>> _properties;
    std::vector<std::shared_ptr<ScriptKeyframe>> _scripts;
    base::Weak<AnimatorGroup> _group;
    std::size_t _nextScript = 0;
};

}  // namespace velbric::animator
