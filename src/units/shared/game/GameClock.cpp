#include "units/shared/game/GameClock.h"

#include <algorithm>
#include <cmath>

namespace units::shared::game {

GameClock::GameClock(double seconds, double warnShare)
    : _seconds(seconds), _warnAt(std::floor(seconds * (1 - warnShare)) + 1)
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
    if (!_running || _ended) {
        return;
    }
    _elapsed = std::min(endsAt(), _elapsed + std::max(0.0, seconds));
    if (!_warned && _elapsed >= _warnAt) {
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
    return _seconds > 0 ? std::clamp((_elapsed - 1) / _seconds, 0.0, 1.0) : 1.0;
}

}  // namespace units::shared::game
