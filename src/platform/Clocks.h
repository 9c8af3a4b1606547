#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

#include "platform/Device.h"

namespace platform {

/// Wall-clock seconds since construction, never going back. The real device's clock.
class SteadyClock final : public Clock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    [[nodiscard]] double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

/// Seconds that pass only when told to. The simulated device's clock.
class VirtualClock final : public Clock {
public:
    [[nodiscard]] double now() const override { return _now; }
    /// Moves time on; a negative amount is ignored, since time never goes back.
    void advance(double seconds)
    {
        if (seconds > 0) {
            _now += seconds;
        }
    }

private:
    double _now = 0;
};

/// Uniform reals from a 64-bit Mersenne twister: one seed, one sequence.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : _engine(seed) {}
    [[nodiscard]] double uniform() override
    {
        // The top 53 bits make every double of [0, 1) on the grid of 2^-53 equally likely.
        return static_cast<double>(_engine() >> 11U) * 0x1.0p-53;
    }

private:
    std::mt19937_64 _engine;
};

/// Decides when each step of a fixed-rate loop starts. A step that runs late is followed by
/// steps at once until the loop is back on its rhythm; a loop that fell far behind (a stall,
/// a suspended process) starts a new rhythm instead of hurrying. Owned by the real device.
class Pacer {
public:
    explicit Pacer(double rate) : _period(1.0 / rate) {}

    /// Books the next step, given the time now; returns when it is to start (maybe already past).
    /// With `wake` (a time, or negative for none) before that step, the step starts at `wake`
    /// instead, and the rhythm goes on from there: a timer falls due at its time, not up to a
    /// period later.
    double schedule(double now, double wake = -1)
    {
        if (!_started || now - _next > kMaxLag) {
            _started = true;
            _next = now;
        }
        if (wake >= 0 && wake < _next) {
            const double at = std::max(wake, now);
            _next = at + _period;
            return at;
        }
        const double at = _next;
        _next += _period;
        return at;
    }
    [[nodiscard]] double period() const { return _period; }

    /// How far behind the loop may fall before it gives up catching up.
    static constexpr double kMaxLag = 0.25;

private:
    double _period;
    double _next = 0;
    bool _started = false;
};

}  // namespace platform
