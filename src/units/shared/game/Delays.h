#pragma once

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "velbric/core/FrameStart.h"

namespace units::shared::game {

/// One-shot delays of a game, counted in frame steps: what a game schedules (the next question,
/// a hint, a line 2 s later) runs only while the game stands, stops when the application leaves
/// the foreground (no steps come), and is cancelled all at once when the game clears its screen.
/// Every delay is an owner-bound task: one whose owner has been disposed when it falls due is
/// dropped unrun. A plain function is bound to the owner of the delays, the game that holds them;
/// a part that lives shorter than the game (a blinking button, a level screen) binds its own.
/// Owned by the game; the tasks may schedule and cancel from inside.
///
/// A delay counts from the frame in which it is set, wherever in that frame it is set: a touch,
/// a line's end or a timer comes before the game's update steps the delays, and the step of that
/// frame is not counted for it, so it falls due exactly as long after as one set in the update.
class Delays {
public:
    using Id = std::uint32_t;

    /// `owner` is the object whose plain functions these delays run; it outlives them.
    explicit Delays(const base::Object& owner) : _owner(&owner) {}

    /// Runs `task` once after `seconds` of steps, if its owner still stands then; returns a
    /// handle for `cancel`.
    Id after(double seconds, base::Task task);
    /// Runs `fn` once after `seconds`, bound to `owner`.
    template <class F>
    requires std::invocable<F&> Id after(double seconds, const base::Object* owner, F&& fn)
    {
        return after(seconds, base::Task(owner, std::forward<F>(fn)));
    }
    /// Runs `fn` once after `seconds`, bound to the owner of the delays.
    template <class F>
    requires std::invocable<F&> &&(!std::same_as<std::remove_cvref_t<F>, base::Task>)Id after(double seconds, F&& fn)
    {
        return after(seconds, base::Task(_owner, std::forward<F>(fn)));
    }
    /// Cancels one delay; a handle that already ran or was cancelled is ignored.
    void cancel(Id id);
    /// Whether the delay still waits.
    [[nodiscard]] bool pending(Id id) const;
    /// Seconds until the delay falls due; 0 for one that no longer waits.
    [[nodiscard]] double left(Id id) const;
    /// Cancels every waiting delay.
    void cancelAll();
    /// Moves every delay on by `seconds` and runs those that are due, in the order they fall due.
    void advance(double seconds);
    [[nodiscard]] std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        Id id;
        double due;
        base::Task task;
        velbric::core::FrameStart start;
    };

    const base::Object* _owner;
    std::vector<Entry> _entries;
    double _now = 0;
    Id _next = 1;
    std::uint32_t _generation = 0;  // Raised by cancelAll, so that a run in progress stops.
};

}  // namespace units::shared::game
