#pragma once

#include <functional>

namespace units::shared::game {

/// The countdown of a timed level: it runs while started, stands still while stopped (by the game
/// or, forced, by the application leaving the foreground), warns once when a share of the time is
/// left, and ends exactly once. After its end nothing starts it again. Owned by the game's level.
///
/// It counts whole seconds as they complete: the warning comes with the first second past the
/// warning's mark (the 91st of 120 s, the 68th of 90 s), the end with the first second past the
/// time (the 121st of 120 s), and the share that `progress` reports trails the count by one
/// second, as a marker that walks each second's step during the second after it.
class GameClock {
public:
    /// `seconds` of play; the warning comes when `warnShare` of the time is left (0 for none).
    explicit GameClock(double seconds, double warnShare = 0.25);

    void start();
    /// Stops the clock; `forced` marks a stop that `resumeForced` may undo.
    void stop(bool forced = false);
    /// Starts again a clock that `stop(true)` stopped; any other clock is left alone.
    void resumeForced();
    /// Ends the clock at once, as if its time had run out: the end callback runs, once.
    void finish();
    void advance(double seconds);

    [[nodiscard]] bool running() const { return _running; }
    [[nodiscard]] bool stoppedForced() const { return _forced; }
    [[nodiscard]] bool ended() const { return _ended; }
    [[nodiscard]] double seconds() const { return _seconds; }
    /// The running time at which the clock ends: one second past its seconds.
    [[nodiscard]] double endsAt() const { return _seconds + 1; }
    [[nodiscard]] double elapsed() const { return _elapsed; }
    /// The share of the time that has gone, 0 to 1.
    [[nodiscard]] double progress() const;

    std::function<void()> onWarning;
    std::function<void()> onEnd;

private:
    double _seconds;
    double _warnAt;
    double _elapsed = 0;
    bool _running = false;
    bool _forced = false;
    bool _warned = false;
    bool _ended = false;
};

}  // namespace units::shared::game
