/*
 * Adds up frame steps towards the warning mark and the end, calling back at most once for each; an
 * ended clock ignores further starts and steps.
 */
#include "units/shared/game/GameClock.h"

#include <algorithm>
#include <cmath>

namespace units::shared::game {

// For 90 s and a share of 0.25, whole seconds warn at floor(67.5) + 1 = 68, a continuous clock at
// 67.5.
GameClock::GameClock(double seconds, double warnShare, Count count)
    : _seconds(seconds),
      _count(count),
      _warnAt(count == Count::WholeSeconds ? std::floor(seconds * (1 - warnShare)) + 1 : seconds * (1 - warnShare))
{
    if (warnShare <= 0) {
        _warned = true;
    }
}

void GameClock::start()
{
    if (_ended) {
        return;
    }
    // Starting a running clock must not mark again, or it would lose another frame's step.
    if (!_running) {
        _start.mark();
    }
    _running = true;
    _forced = false;
}

void GameClock::stop(bool forced)
{
    if (!_running) {
        return;
    }
    _running = false;
    _forced = forced;
}

void GameClock::resumeForced()
{
    if (_forced) {
        start();
    }
}

void GameClock::finish()
{
    if (_ended) {
        return;
    }
    // Set before the callback, so a finish or start from inside it does nothing.
    _ended = true;
    _running = false;
    _forced = false;
    _elapsed = endsAt();
    if (onEnd) {
        onEnd();
    }
}

void GameClock::advance(double seconds)
{
    if (!_running || _ended || _start.leavesOut()) {
        return;
    }
    constexpr double kSlack = velbric::core::FrameStart::kSlack;  // A mark within a hair is reached.
    _elapsed = std::min(endsAt(), _elapsed + std::max(0.0, seconds));
    if (_elapsed + kSlack >= endsAt()) {
        _elapsed = endsAt();
    }
    if (!_warned && _elapsed + kSlack >= _warnAt) {
        _warned = true;
        if (onWarning) {
            onWarning();
        }
    }
    if (_elapsed >= endsAt()) {
        finish();
    }
}

double GameClock::progress() const
{
    if (_seconds <= 0) {
        return 1.0;
    }
    // At 0 elapsed this is -1, which the clamp turns into 0.
    const double counted = _count == Count::WholeSeconds ? _elapsed - 1 : _elapsed;
    return std::clamp(counted / _seconds, 0.0, 1.0);
}

}  // namespace units::shared::game
