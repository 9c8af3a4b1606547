/*
 * Runs the callbacks due at one time in turn, so that a failing one does not stop the rest.
 */
#include "velbric/animator/ScriptKeyframe.h"

#include <fmt/format.h>

#include <exception>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/animator/AbstractAnimator.h"

namespace velbric::animator {

ScriptKeyframe::ScriptKeyframe(const AbstractAnimator* animator, double time) : _animator(animator), _time(time)
{
    // The negated test refuses NaN as well.
    if (!(time >= 0)) {
        throw base::ArgumentError("ScriptKeyframe()", "time must be >=0");
    }
}

void ScriptKeyframe::execute() const
{
    // Read once, so a script that adds to this keyframe cannot prolong the loop.
    std::size_t count = _scripts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Script& script = _scripts[i];
        if (!script.call.live()) {
            continue;
        }
        try {
            script.call();
        } catch (const std::exception& e) {
            base::log::caught(
                fmt::format("ScriptKeyframe.execute(): {} time={}, script={}", _animator->targetText(), _time, i), e);
        } catch (...) {
            // A thrown value that is not a `std::exception` carries no message to pass on, so only
            // its place is reported.
            base::log::caught(
                fmt::format("ScriptKeyframe.execute(): {} time={}, script={}", _animator->targetText(), _time, i));
        }
    }
}

}  // namespace velbric::animator
