#pragma once

#include <deque>

#include "velbric/animator/Script.h"

namespace velbric::animator {

class AbstractAnimator;

/// All scripts that are due at one time of an animator's clock (or at its end), in the order in
/// which they were added. Owned by its animator; held by the running step while it executes, so
/// that a script may reset the animator that holds it.
class ScriptKeyframe {
public:
    /// Throws `base::ArgumentError` for a negative time.
    ScriptKeyframe(const AbstractAnimator* animator, double time);

    [[nodiscard]] double time() const noexcept { return _time; }
    [[nodiscard]] std::size_t size() const noexcept { return _scripts.size(); }
    void add(Script script) { _scripts.push_back(std::move(script)); }

    /// Runs the scripts in order. An error thrown by one is reported with the animator's target,
    /// the time and the script's index, and the scripts after it still run. Scripts added while
    /// it runs wait for the next time.
    void execute() const;

private:
    const AbstractAnimator* _animator;
    double _time;
    std::deque<Script> _scripts;  // A deque keeps each script in place while later ones are added.
};

}  // namespace velbric::animator
