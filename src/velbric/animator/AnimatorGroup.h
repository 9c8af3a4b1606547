#pragma once

#include <vector>

#include "base/Ref.h"
#include "velbric/animator/AbstractAnimator.h"
#include "velbric/animator/Animator.h"

namespace velbric::animator {

/// Plays several animators as one: they start together, run on the group's one clock and speed,
/// pause together, and finish together when the longest ends. On every step the earliest script
/// due in any member sets the clock for all, so scripts fire in time order across the group.
/// The group has timed scripts (kept in a script animator of its own, added as a member) and
/// finish scripts. Members stay owned by whoever made them; the group only links them, and
/// while grouped their own play, stop, pause, reset and speed are refused.
class AnimatorGroup : public AbstractAnimator {
public:
    AnimatorGroup() = default;

    void add(const base::Ref<Animator>& animator);
    void remove(const base::Ref<Animator>& animator);
    /// Removes every member, from the last to the first, the script animator included.
    void removeAll();
    [[nodiscard]] const std::vector<base::Ref<Animator>>& animators() const noexcept { return _animators; }

    template <class F>
    AnimatorGroup& addScript(double time, const base::Object* owner, F&& fn)
    {
        scriptAnimator("AnimatorGroup.addScript()").addScript(time, owner, std::forward<F>(fn));
        return *this;
    }
    template <class F>
    AnimatorGroup& addSyncScript(const base::Object* owner, F&& fn)
    {
        checkStopped("AnimatorGroup.addSyncScript()");
        return addScript(_duration, owner, std::forward<F>(fn));
    }
    AnimatorGroup& sync();
    AnimatorGroup& syncAt(double time);
    AnimatorGroup& constant(double duration);

    void reset() override;
    void play(bool resetOnFinish = true) override;
    void stop(bool reset = false) override;

    // Engine-internal.
    void update(double elapsed) override;
    [[nodiscard]] std::string targetText() const override { return {}; }

protected:
    /// Stops the group; members stay with their makers.
    void onDispose() override;

private:
    friend class Animator;  // Raises the group's duration.

    void checkStopped(std::string_view where) const;
    Animator& scriptAnimator(std::string_view where);
    void recomputeDuration() noexcept;

    std::vector<base::Ref<Animator>> _animators;
    base::Ref<Animator> _scripts;
};

}  // namespace velbric::animator
