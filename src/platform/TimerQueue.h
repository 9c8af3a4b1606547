#pragma once

#include <map>
#include <memory>

#include "platform/Device.h"

namespace platform {

/// The timers of both devices, on whichever clock the device keeps. The device calls `runDue()`
/// once a step; timers set during that pass wait for the next step even when already due, so a
/// zero-second timer that sets itself again cannot hold up the frame. Owned by its device.
class TimerQueue final : public Timers {
public:
    explicit TimerQueue(const Clock& clock) : _clock(clock) {}

    Id after(double seconds, base::Task task) override;
    Id every(double seconds, base::Task task) override;
    void cancel(Id id) override;
    [[nodiscard]] std::size_t pending() const override;

    /// Runs every timer due by the clock's time, earliest first. Returns how many ran.
    std::size_t runDue();
    /// When the earliest live timer is due, or a negative number without one.
    [[nodiscard]] double nextDue() const;
    /// When the earliest live one-shot timer set at least `longest` seconds ahead is due, or a
    /// negative number without one: the loop wakes for these rather than wait for its next step.
    /// Shorter and repeating timers keep to the steps, so a timer that sets itself again at once
    /// runs once a step, not as fast as the loop can turn.
    [[nodiscard]] double nextWake(double longest) const;
    /// Drops every timer.
    void clear() { _entries.clear(); }

private:
    struct Entry {
        double due = 0;
        double interval = 0;  // 0 for a one-shot timer.
        double delay = 0;     // How far ahead it was set.
        std::shared_ptr<base::Task> task;
    };
    Id add(double seconds, double interval, base::Task task);

    const Clock& _clock;
    std::map<Id, Entry> _entries;
    Id _lastId = 0;
};

}  // namespace platform
