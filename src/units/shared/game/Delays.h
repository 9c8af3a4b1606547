#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Object.h"

namespace units::shared::game {

/// One-shot delays of a game, counted in frame steps: what a game schedules (the next question,
/// a hint, a line 2 s later) runs only while the game stands, stops when the application leaves
/// the foreground (no steps come), and is cancelled all at once when the game clears its screen.
/// Owned by the game; the callbacks may schedule and cancel from inside.
class Delays {
public:
    using Id = std::uint32_t;

    /// Runs `fn` once after `seconds` of steps; returns a handle for `cancel`.
    Id after(double seconds, std::function<void()> fn);
    /// Cancels one delay; a handle that already ran or was cancelled is ignored.
    void cancel(Id id);
    /// Whether the delay still waits.
    [[nodiscard]] bool pending(Id id) const;
    /// Cancels every waiting delay.
    void cancelAll();
    /// Moves every delay on by `seconds` and runs those that are due, in the order they fall due.
    void advance(double seconds);
    [[nodiscard]] std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        Id id;
        double due;
        std::function<void()> fn;
    };
    std::vector<Entry> _entries;
    double _now = 0;
    Id _next = 1;
    std::uint32_t _generation = 0;  // Raised by cancelAll, so that a run in progress stops.
};

}  // namespace units::shared::game
