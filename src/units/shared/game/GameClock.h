#pragma once

#include <cstdint>
#include <functional>

#include "velbric/core/FrameStart.h"

namespace units::shared::game {

/// The countdown of a timed level or challenge: it runs while started, stands still while stopped
/// (by the game or, forced, by the application leaving the foreground), warns once when a share
/// of the time is left, and ends exactly once. After its end nothing starts it again. Owned by the
/// game's level or challenge; a face shows it (the quiz's `ClockBar`, a board challenge's
/// `boardgame::ChallengeClock`).
///
/// A level's clock counts whole seconds as they complete: the warning comes with the first second
/// past the warning's mark (the 91st of 120 s, the 68th of 90 s), the end with the first second
/// past the time (the 121st of 120 s), and the share that `progress` reports trails the count by
/// one second, as a marker that walks each second's step during the second after it. A
/// challenge's clock counts continuously: it warns as soon as the share is left and ends as the
/// time runs out, and its face follows every frame.
///
/// Its time begins with the frame that starts it, whether a touch, a line's end or the update
/// starts it: stepped in the game's update, it leaves out the step of that frame.
class GameClock {
public:
    enum class Count : std::uint8_t { WholeSeconds, Continuous };

    /// `seconds` of play; the warning comes when `warnShare` of the time is left (0 for none).
    explicit GameClock(double seconds, double warnShare = 0.25, Count count = Count::WholeSeconds);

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
    /// Whether the warning has come (always, for a clock that gives none).
    [[nodiscard]] bool warned() const { return _warned; }
    [[nodiscard]] double seconds() const { return _seconds; }
    /// The running time at which the clock ends: one second past its seconds when it counts whole
    /// seconds, its seconds when it counts continuously.
    [[nodiscard]] double endsAt() const { return _count == Count::WholeSeconds ? _seconds + 1 : _seconds; }
    [[nodiscard]] double elapsed() const { return _elapsed; }
    /// The share of the time that has gone, 0 to 1.
    [[nodiscard]] double progress() const;
    /// The seconds still to run until the end, and their share of the time, 1 to 0.
    [[nodiscard]] double secondsLeft() const { return endsAt() - _elapsed; }
    [[nodiscard]] double shareLeft() const { return 1 - progress(); }

    std::function<void()> onWarning;
    std::function<void()> onEnd;

private:
    double _seconds;
    Count _count;
    double _warnAt;
    double _elapsed = 0;
    bool _running = false;
    bool _forced = false;
    bool _warned = false;
    bool _ended = false;
    velbric::core::FrameStart _start;
};

}  // namespace units::shared::game
