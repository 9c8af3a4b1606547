#include "units/shared/game/GameClock.h"

#include <algorithm>

namespace units::shared::game {

GameClock::GameClock(double seconds, double warnShare) : _seconds(seconds), _warnAt(seconds * (1 - warnShare))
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
    if (onEnd) {
        onEnd();
    }
}

void GameClock::advance(double seconds)
{
    if (!_running || _ended) {
        return;
    }
    _elapsed = std::min(_seconds, _elapsed + std::max(0.0, seconds));
    if (!_warned && _elapsed >= _warnAt) {
        _warned = true;
        if (onWarning) {
            onWarning();
        }
    }
    if (_elapsed >= _seconds) {
        finish();
    }
}

double GameClock::progress() const
{
    return _seconds > 0 ? std::clamp(_elapsed / _seconds, 0.0, 1.0) : 1.0;
}

}  // namespace units::shared::game
