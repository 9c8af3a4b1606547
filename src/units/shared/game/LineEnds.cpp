/*
 * Runs an action when an audio line ends: wait() stores the action and makes this object the
 * line's listener, and the line's finish or stop event finds the entry, removes it and runs the
 * action.
 */
#include "units/shared/game/LineEnds.h"

#include <algorithm>

#include "velbric/assets/AudioEvent.h"

namespace units::shared::game {

void LineEnds::play(const AudioRef& line, base::Task ended, Ends ends)
{
    if (!line) {
        return;
    }
    wait(line, std::move(ended), ends);
    line->play();
}

void LineEnds::wait(const AudioRef& line, base::Task ended, Ends ends)
{
    if (!line || disposed()) {
        return;
    }
    // A line has at most one wait: a second one replaces the first, whose action is dropped
    // without running.
    forget(line.get());
    line->setListener(this);
    _waits.push_back({line, std::move(ended), ends});
}

void LineEnds::forget(const velbric::assets::Audio* line)
{
    const auto it = std::ranges::find_if(_waits, [line](const Wait& w) { return w.line.get() == line; });
    if (it == _waits.end()) {
        return;
    }
    // Someone else may have become the line's listener since, and then keeps it.
    if (it->line->listener() == this) {
        it->line->setListener(nullptr);
    }
    _waits.erase(it);
}

void LineEnds::forgetAll()
{
    while (!_waits.empty()) {
        forget(_waits.back().line.get());
    }
}

bool LineEnds::waiting(const velbric::assets::Audio* line) const
{
    return std::ranges::any_of(_waits, [line](const Wait& w) { return w.line.get() == line; });
}

void LineEnds::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    const bool stop = event.type() == velbric::assets::AudioEvent::STOP;
    if (!stop && event.type() != velbric::assets::AudioEvent::FINISH) {
        return;
    }
    const auto it = std::ranges::find_if(_waits, [&](const Wait& w) { return w.line.get() == event.audio(); });
    // With FinishOnly a stop leaves the wait standing, so the action still runs if the line is
    // played again and finishes.
    if (it == _waits.end() || (stop && it->ends == Ends::FinishOnly)) {
        return;
    }
    // The wait is over before its action runs, which may wait for this line again or stop others.
    auto ended = std::move(it->ended);
    forget(event.audio());
    ended();
}

void LineEnds::onDispose()
{
    forgetAll();
    base::Object::onDispose();
}

}  // namespace units::shared::game
