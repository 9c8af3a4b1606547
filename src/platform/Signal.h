#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Bound.h"
#include "base/Log.h"

namespace platform {

/// A list of owner-bound listeners called in order of priority (higher first, equal ones in the
/// order they were added). Listeners may add and remove listeners, themselves included, while
/// it emits: one removed is not called again, one added waits for the next emission. A listener
/// that throws is reported and the others still run. Owned by whoever sends the notification.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;
    using Listener = base::Bound<void(Args...)>;

    explicit Signal(std::string where = "Signal") : _where(std::move(where)) {}

    Id add(Listener listener, int priority = 0)
    {
        const Id id = ++_lastId;
        Slot slot{id, priority, std::move(listener), false};
        if (_depth > 0) {
            _added.push_back(std::move(slot));
        } else {
            insert(std::move(slot));
        }
        return id;
    }

    void remove(Id id)
    {
        for (auto& slot : _slots) {
            if (slot.id == id) {
                slot.removed = true;
            }
        }
        std::erase_if(_added, [id](const Slot& slot) { return slot.id == id; });
        if (_depth == 0) {
            compact();
        }
    }

    void emit(Args... args)
    {
        ++_depth;
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Slots stay where they are while emitting: additions wait in `_added`.
            if (_slots[i].removed) {
                continue;
            }
            if (!_slots[i].listener.live()) {
                _slots[i].removed = true;
                continue;
            }
            base::log::guarded(_where, [&] { _slots[i].listener(args...); });
        }
        if (--_depth == 0) {
            compact();
            for (auto& slot : _added) {
                insert(std::move(slot));
            }
            _added.clear();
        }
    }

    /// Listeners that are still to be called.
    [[nodiscard]] std::size_t size() const
    {
        std::size_t n = _added.size();
        for (const auto& slot : _slots) {
            n += (!slot.removed && slot.listener.live()) ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot {
        Id id;
        int priority;
        Listener listener;
        bool removed;
    };

    void insert(Slot slot)
    {
        auto at = std::find_if(_slots.begin(), _slots.end(),
                               [&](const Slot& other) { return other.priority < slot.priority; });
        _slots.insert(at, std::move(slot));
    }
    void compact()
    {
        std::erase_if(_slots, [](const Slot& slot) { return slot.removed || !slot.listener.live(); });
    }

    std::string _where;
    std::vector<Slot> _slots;
    std::vector<Slot> _added;
    Id _lastId = 0;
    int _depth = 0;
};

}  // namespace platform
