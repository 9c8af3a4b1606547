#include "platform/TimerQueue.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"

namespace platform {

Timers::Id TimerQueue::add(double seconds, double interval, base::Task task)
{
    const Id id = ++_lastId;
    const double delay = std::max(seconds, 0.0);
    _entries.emplace(id, Entry{_clock.now() + delay, interval, delay, std::make_shared<base::Task>(std::move(task))});
    return id;
}

Timers::Id TimerQueue::after(double seconds, base::Task task)
{
    return add(seconds, 0, std::move(task));
}

Timers::Id TimerQueue::every(double seconds, base::Task task)
{
    // A repeating timer of no interval runs once a step.
    return add(seconds, std::max(seconds, 1e-9), std::move(task));
}

void TimerQueue::cancel(Id id)
{
    _entries.erase(id);
}

std::size_t TimerQueue::pending() const
{
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e.second.task->live(); }));
}

double TimerQueue::nextDue() const
{
    double next = -1;
    for (const auto& [id, entry] : _entries) {
        if (entry.task->live() && (next < 0 || entry.due < next)) {
            next = entry.due;
        }
    }
    return next;
}

double TimerQueue::nextWake(double longest) const
{
    double next = -1;
    for (const auto& [id, entry] : _entries) {
        if (entry.interval == 0 && entry.delay >= longest && entry.task->live() && (next < 0 || entry.due < next)) {
            next = entry.due;
        }
    }
    return next;
}

std::size_t TimerQueue::runDue()
{
    const double now = _clock.now();
    std::erase_if(_entries, [](const auto& e) { return !e.second.task->live(); });

    // Which timers this pass runs is fixed before the first runs: (due, id) orders them.
    std::vector<std::pair<double, Id>> due;
    for (const auto& [id, entry] : _entries) {
        if (entry.due <= now) {
            due.emplace_back(entry.due, id);
        }
    }
    std::sort(due.begin(), due.end());

    std::size_t ran = 0;
    for (const auto& [when, id] : due) {
        auto it = _entries.find(id);
        if (it == _entries.end()) {
            continue;  // Cancelled by an earlier callback of this pass.
        }
        // Hold the task: the callback may cancel its own timer, which erases the entry.
        std::shared_ptr<base::Task> task = it->second.task;
        if (it->second.interval > 0) {
            // The next run keeps to the timer's own rhythm, but never catches up in bursts.
            double next = it->second.due + it->second.interval;
            if (next <= now) {
                next = now + it->second.interval;
            }
            it->second.due = next;
        } else {
            _entries.erase(it);
        }
        base::log::guarded("Timers", [&] { (*task)(); });
        ++ran;
    }
    return ran;
}

}  // namespace platform
