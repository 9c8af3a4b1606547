#pragma once

#include <cstdint>

namespace units::unit12::rides {

/// The idle ladder that the ride hub, the treat stand and the slide practice share: a countdown
/// of seconds that the scene steps every frame while it runs, and the rung of the ladder that
/// plays when it runs out. The scene says what each rung plays and restarts the countdown when
/// the prompt is over, so the time a prompt takes never counts as idle time. Owned by its scene.
class IdleCountdown {
public:
    /// Starts counting `seconds` from now.
    void restart(double seconds)
    {
        _left = seconds;
        _running = true;
    }
    void stop() { _running = false; }
    [[nodiscard]] bool running() const { return _running; }
    [[nodiscard]] double left() const { return _left; }

    /// Takes `elapsed` seconds off a running countdown; true once, on the step on which it falls
    /// below zero (`orAtZero`: reaches zero), which also stops it.
    bool step(double elapsed, bool orAtZero = false)
    {
        if (!_running) {
            return false;
        }
        _left -= elapsed;
        if (_left < 0 || (orAtZero && _left <= 0)) {
            _running = false;
            return true;
        }
        return false;
    }

    /// The rung that plays next, from 1.
    [[nodiscard]] std::uint32_t rung() const { return _rung; }
    void setRung(std::uint32_t rung) { _rung = rung; }

private:
    double _left = 0;
    bool _running = false;
    std::uint32_t _rung = 1;
};

}  // namespace units::unit12::rides
