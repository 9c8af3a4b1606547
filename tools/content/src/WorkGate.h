#pragma once

// Lets at most a fixed number of threads work at once, and lets the waiting thread of the highest
// priority in first (the first to ask among equals). The content build runs several scenes side
// by side, each with helper threads for its pictures, sounds and films; every one of them holds a
// slot only while it works, so the cores stay busy with the most urgent work and are never
// oversubscribed. A thread that waits for other work (its helpers, a render another scene has
// started) gives its slot back meanwhile.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace content {

class WorkGate {
public:
    explicit WorkGate(unsigned slots) : _free(slots) {}

    /// Waits for a slot; a higher `priority` goes first.
    void acquire(long priority);
    void release();

    /// Holds a slot for its lifetime.
    class Slot {
    public:
        Slot(WorkGate& gate, long priority) : _gate(gate) { _gate.acquire(priority); }
        ~Slot() { _gate.release(); }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        WorkGate& _gate;
    };

    /// Gives a held slot back for its lifetime (while waiting on others), and takes one again after.
    class Yield {
    public:
        Yield(WorkGate& gate, long priority) : _gate(gate), _priority(priority) { _gate.release(); }
        ~Yield() { _gate.acquire(_priority); }
        Yield(const Yield&) = delete;
        Yield& operator=(const Yield&) = delete;

    private:
        WorkGate& _gate;
        long _priority;
    };

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    unsigned _free;
    std::uint64_t _asked = 0;
    std::set<std::pair<long, std::uint64_t>> _waiting;  // (-priority, order of asking): the first goes in
};

}  // namespace content
