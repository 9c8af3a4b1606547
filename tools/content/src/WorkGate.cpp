/*
 * Waiting threads queue in an ordered set by negated priority, then by order of asking, so its
 * first element is the next to enter.
 */
#include "WorkGate.h"

namespace content {

void WorkGate::acquire(long priority)
{
    std::unique_lock lock(_mutex);
    const auto ticket = _waiting.emplace(-priority, _asked++).first;
    _changed.wait(lock, [&] { return _free > 0 && _waiting.begin() == ticket; });
    _waiting.erase(ticket);
    --_free;
    if (_free > 0 && !_waiting.empty()) {
        _changed.notify_all();  // the next in line may go in too
    }
}

void WorkGate::release()
{
    {
        std::lock_guard lock(_mutex);
        ++_free;
    }
    // Wakes all, since only the first in line may pass and a single wake-up could reach another.
    _changed.notify_all();
}

}  // namespace content
