/*
 * Raises the hedge by time or errors and reports warnings, new batches and the end of the game.
 * `tick` does the timed work and delivers what `addErrors` has prepared, so a tick must follow an
 * error that asks for one. `setAside` and `bringBack` wrap a guided run.
 */
#include "units/unit2/weathersequence/HedgeClock.h"

#include <array>

#include "base/Error.h"

namespace units::unit2::weathersequence {

namespace {

// By level from 1; 0 means that time does not lift the hedge.
constexpr std::array kClimbSeconds{0, 80, 60};

}  // namespace

// Checking the level here lets `climbSeconds` index the table directly.
HedgeClock::HedgeClock(int level) : _level(level)
{
    (void)base::at(kClimbSeconds, static_cast<std::size_t>(level - 1), "HedgeClock.level");
}

int HedgeClock::climbSeconds() const
{
    return kClimbSeconds[static_cast<std::size_t>(_level - 1)];
}

void HedgeClock::newGame()
{
    _paused = false;
    _showWarning = false;
    _warningFrom = 0;
}

void HedgeClock::pause()
{
    // Must be read before `_running` is cleared, or `resume` would never restart the clock.
    _paused = _running;
    _running = false;
}

void HedgeClock::resume()
{
    if (_paused) {
        _running = true;
    }
    _paused = false;
}

HedgeClock::Tick HedgeClock::tick(int batchTicks)
{
    Tick out;
    if (over()) {
        return out;
    }
    ++_ticks;
    if (const int climb = climbSeconds(); climb > 0) {
        // 195 / 80 lifts it 2.4375 a tick at level 2, 195 / 60 lifts it 3.25 at level 3.
        _position -= kBottom / static_cast<float>(climb);
    }
    if (_position <= kWarningHeight) {
        // 0 means not yet high; `_ticks` is at least 1 here. From the bottom, level 2 first warns
        // at tick 52, then at 72.
        if (_warningFrom == 0) {
            _warningFrom = _ticks;
        }
        if ((_ticks - _warningFrom) % kWarnEvery == 0) {
            _showWarning = true;
        }
    }
    if (_showWarning) {
        out.warn = true;
        _showWarning = false;
    }
    if (_position <= 0) {
        // A negative position makes `over()` true, so later ticks return at once.
        _position = -1;
        _running = false;
        out.over = true;
        return out;
    }
    // Tested before the count goes up: with 12 ticks a batch, the story's ticks 1, 13 and 25 are
    // due.
    out.batchDue = batchTicks > 0 && _storyTicks % batchTicks == 0;
    ++_storyTicks;
    return out;
}

HedgeClock::Error HedgeClock::addErrors(int steps)
{
    _errors += steps;
    _position = static_cast<float>(kErrorsToTop - _errors) * (kBottom / kErrorsToTop);
    Error out{.position = _position};
    if (_errors == kErrorsToTop) {
        // 0 is not yet `over()`; the next tick reports the end.
        _position = 0;
        out.position = 0;
        out.tickSoon = true;
    } else if (_errors >= kWarnFromErrors) {
        _showWarning = true;
        out.tickSoon = true;
    }
    return out;
}

void HedgeClock::setAside()
{
    // A second call keeps the values first saved, not those of the guided run.
    if (!_aside) {
        _positionAside = static_cast<float>(static_cast<int>(_position));
        _errorsAside = _errors;
        _aside = true;
    }
    _position = kBottom;
    _errors = 0;
}

void HedgeClock::bringBack()
{
    if (_aside) {
        _position = _positionAside;
        _errors = _errorsAside;
        _aside = false;
    }
}

bool HedgeClock::point()
{
    ++_points;
    return _points == kMaxPoints;
}

}  // namespace units::unit2::weathersequence
