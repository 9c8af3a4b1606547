/*
 * Ties audio lines to actions that run once the line stops or finishes. Waiting makes this object
 * the line's listener and stores the pair; the end event looks the pair up, removes it and then
 * runs the action. An empty line is ignored, and its action does not run.
 */
#include "units/shared/notebook/LineEnds.h"

#include <algorithm>

#include "velbric/assets/AudioEvent.h"

namespace units::shared::notebook {

void LineEnds::play(const AudioRef& line, std::function<void()> ended)
{
    if (!line) {
        return;
    }
    // Registered before playing, so an end reported during play() still finds its wait.
    wait(line, std::move(ended));
    line->play();
}

void LineEnds::wait(const AudioRef& line, std::function<void()> ended)
{
    if (!line) {
        return;
    }
    // A second wait for the same line replaces the first, whose action is dropped unrun.
    forget(line.get());
    line->setListener(this);
    _waits.push_back({line, std::move(ended)});
}

void LineEnds::forget(const velbric::assets::Audio* line)
{
    const auto it = std::ranges::find_if(_waits, [line](const Wait& w) { return w.line.get() == line; });
    if (it == _waits.end()) {
        return;
    }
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
    if (event.type() != velbric::assets::AudioEvent::STOP && event.type() != velbric::assets::AudioEvent::FINISH) {
        return;
    }
    const auto it = std::ranges::find_if(_waits, [&](const Wait& w) { return w.line.get() == event.audio(); });
    if (it == _waits.end()) {
        return;
    }
    // Taken out before forget() erases the entry; the action may then wait for the same line
    // again.
    auto ended = std::move(it->ended);
    forget(event.audio());
    if (ended) {
        ended();
    }
}

void LineEnds::onDispose()
{
    forgetAll();
    base::Object::onDispose();
}

}  // namespace units::shared::notebook
