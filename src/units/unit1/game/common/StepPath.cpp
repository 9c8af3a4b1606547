/*
 * Keeps steps in the order they were added, with one index, `_done`, parting those taken from
 * those to come.
 */
#include "units/unit1/game/common/StepPath.h"

namespace units::unit1::game::common {

void StepPath::add(base::Ref<velbric::ui::SequenceNode> step)
{
    step->setState(_states.wait);
    _steps.push_back(std::move(step));
}

StepPath::Tap StepPath::tap(const velbric::core::Node* node) const
{
    // Starting at `_done` leaves out the steps taken: with 2 done, index 1 gives None, 2 gives
    // Next and 4 gives Ahead.
    for (int i = _done; i < size(); ++i) {
        if (_steps[static_cast<std::size_t>(i)].get() == node) {
            return i == _done ? Tap::Next : Tap::Ahead;
        }
    }
    return Tap::None;
}

void StepPath::advance(bool shine)
{
    if (complete()) {
        return;
    }
    at(_done).setState(_states.done);
    ++_done;
    if (shine) {
        this->shine();
    }
}

void StepPath::shine()
{
    if (!complete()) {
        at(_done).setState(_states.next);
    }
}

void StepPath::dim()
{
    if (!complete()) {
        at(_done).setState(_states.wait);
    }
}

}  // namespace units::unit1::game::common
