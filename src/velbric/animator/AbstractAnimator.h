#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/animator/AnimatorEvent.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/animator/ScriptKeyframe.h"
#include "velbric/core/FrameStart.h"

namespace velbric::animator {

class AnimatorManager;
class AnimatorGroup;

/// What every animator shares: a clock with its speed, the play state, events for a listener,
/// and the scripts that run at a natural end. While it plays, the animator manager holds it, so
/// a started-and-forgotten animator (a delayed call) lives until its run ends.
class AbstractAnimator : public base::Object {
public:
    [[nodiscard]] double speed() const noexcept { return _speed; }
    /// The clock's rate, from the next step on.
    virtual void setSpeed(double speed);
    [[nodiscard]] bool playing() const noexcept { return _playing; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Seconds on the animator's clock.
    [[nodiscard]] double time() const noexcept { return _time; }
    /// The largest key or script time, seconds.
    [[nodiscard]] double duration() const noexcept { return _duration; }
    /// `time` / `duration`, or 0 for an animator without duration.
    [[nodiscard]] double progress() const noexcept { return _duration > 0 ? _time / _duration : 0; }

    [[nodiscard]] AnimatorListener* listener() const noexcept;
    /// Sends the events to `listener`, held weakly; none stops them.
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, AnimatorListener>
    void setListener(T* listener) { bind(listener, listener); }
    template <class T>
    void setListener(const base::Ref<T>& listener)
    {
        setListener(listener.get());
    }
    void setListener(std::nullptr_t) { bind(nullptr, nullptr); }
    [[nodiscard]] bool listenerProgress() const noexcept { return _listenerProgress; }
    /// Also sends PROGRESS events, at the start and after every step.
    void setListenerProgress(bool on) noexcept { _listenerProgress = on; }

    /// Stops and drops every key and script.
    virtual void reset() = 0;
    /// Starts a run at 0, or resumes a paused one. With `resetOnFinish`, a natural end drops the
    /// keys and scripts again.
    virtual void play(bool resetOnFinish = true) = 0;
    /// Ends the run where it stands (no finish scripts); `reset` also drops the keys.
    virtual void stop(bool reset = false) = 0;
    /// Stops, then plays again from 0 with the same keys.
    virtual void restart(bool resetOnFinish = true);
    /// Freezes or thaws the clock; no event.
    virtual void pause(bool pause);

    /// Adds a script to run, with what `fn` binds, when a run ends by itself; dropped with `owner`.
    template <class F>
    AbstractAnimator& addFinishScript(const base::Object* owner, F&& fn)
    {
        addFinishTask(base::Task(owner, std::forward<F>(fn)));
        return *this;
    }

    // Engine-internal.
    /// One step of `elapsed` frame seconds.
    virtual void update(double elapsed) = 0;
    /// How error reports show the target: its class, "null" without one, nothing for a group.
    [[nodiscard]] virtual std::string targetText() const = 0;

protected:
    AbstractAnimator() = default;

    /// Begins a run (`play`), or ends one: stopped, or by itself (`automatic`) with the finish
    /// scripts, FINISH and the reset that the last `play` asked for.
    void doAction(bool play, bool automatic);
    void dispatchEvent(std::int32_t type);
    void addFinishTask(base::Task task);
    void dropFinishScripts() noexcept { _finishScripts.reset(); }
    /// A script or an end within a hair of the clock is reached (see `FrameStart::kSlack`).
    static constexpr double kSlack = core::FrameStart::kSlack;
    /// Where a step of `elapsed` frame seconds takes the clock: on by the step at the speed, plus
    /// what snapping to a script held back before, at most to the duration (reached within the
    /// slack).
    [[nodiscard]] double stepTarget(double elapsed) const noexcept;
    /// Notes how far the step that aimed at `target` fell short of it by snapping to a script's
    /// time; the next step makes it up, so that a chain of scripts keeps its written total.
    void noteHeldBack(double target) noexcept { _heldBack = target - _time; }

    double _speed = 1;
    bool _playing = false;
    bool _paused = false;
    double _time = 0;
    double _duration = 0;
    bool _resetOnFinish = true;
    double _heldBack = 0;  // Clock seconds that a snap to a script kept from the last step.

private:
    friend class AnimatorManager;

    void bind(const base::Object* owner, AnimatorListener* listener);

    base::Weak<base::Object> _listenerOwner;
    AnimatorListener* _listener = nullptr;  // Valid while `_listenerOwner` is alive.
    bool _listenerProgress = false;
    std::shared_ptr<AnimatorEvent> _event;  // Held by a dispatch under way if the listener changes.
    std::shared_ptr<ScriptKeyframe> _finishScripts;
    AbstractAnimator* _prev = nullptr;  // Links of the manager's list, set only while playing.
    AbstractAnimator* _next = nullptr;
    bool _listed = false;
    core::FrameStart _start;  // The frame its run began in, whose step it leaves out.
};

}  // namespace velbric::animator
