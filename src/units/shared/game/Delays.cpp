/*
 * Keeps each delay as an absolute due time on a clock that only `advance` moves. `advance` steps
 * that clock, then runs the due tasks one at a time, earliest first and equal times by id.
 */
#include "units/shared/game/Delays.h"

#include <algorithm>

namespace units::shared::game {

Delays::Id Delays::after(double seconds, base::Task task)
{
    const Id id = _next++;
    Entry& entry = _entries.emplace_back(Entry{id, _now + std::max(0.0, seconds), std::move(task), {}});
    entry.start.mark();
    return id;
}

void Delays::cancel(Id id)
{
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

bool Delays::pending(Id id) const
{
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
}

double Delays::left(Id id) const
{
    const auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    return found == _entries.end() ? 0 : std::max(0.0, found->due - _now);
}

void Delays::cancelAll()
{
    _entries.clear();
    ++_generation;
}

void Delays::advance(double seconds)
{
    const double step = std::max(0.0, seconds);
    _now += step;
    for (Entry& e : _entries) {
        if (e.start.leavesOut()) {
            // For example, 2 s set at clock 10 is due at 12; a step of 0.5 makes that 10.5 and
            // 12.5, so the full 2 s remain.
            e.due += step;  // Set earlier in this frame: its time starts after this step.
        }
    }
    const std::uint32_t generation = _generation;
    // The search starts afresh after each task, since a task may add or cancel entries.
    for (;;) {
        auto due = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (due == _entries.end() || due->due > _now + velbric::core::FrameStart::kSlack) {
            return;
        }
        // Moved out and erased before the call, so the task may change the list and its own id no
        // longer counts as pending.
        base::Task task = std::move(due->task);
        _entries.erase(due);
        task();  // Dropped unrun when its owner has gone.
        if (generation != _generation) {
            return;  // Cancelled from inside: what stood due with it is gone too.
        }
    }
}

}  // namespace units::shared::game
