/*
 * Keeps one wait for the next prompt: reset picks its length by the rung, wait sets it in place of
 * the one before, and its end prompts, climbs a rung and waits again, while a hold moves the
 * seconds left from the delay into _heldLeft.
 */
#include "units/shared/game/IdleLadder.h"

namespace units::shared::game {

IdleLadder::IdleLadder(Delays& delays, Setup setup) : _delays(delays), _setup(std::move(setup)) {}

void IdleLadder::setWaits(double first, double later)
{
    _setup.first = first;
    _setup.later = later;
}

void IdleLadder::reset(bool fromBottom)
{
    if (_setup.quiet && _setup.quiet()) {
        return;
    }
    if (fromBottom) {
        _rung = 0;
    }
    wait(_rung == 0 ? _setup.first : _setup.later);
}

void IdleLadder::wait(double seconds)
{
    _delays.cancel(_timer);
    if (_held) {
        _heldLeft = seconds;
        return;
    }
    _timer = _delays.after(seconds, [this] { prompt(); });
}

void IdleLadder::cancel()
{
    _delays.cancel(_timer);
    _heldLeft = -1;
}

void IdleLadder::hold(bool held)
{
    if (held == _held) {
        return;
    }
    _held = held;
    if (held) {
        if (_delays.pending(_timer)) {
            _heldLeft = _delays.left(_timer);
            _delays.cancel(_timer);
        }
        return;
    }
    if (_heldLeft >= 0) {
        const double left = _heldLeft;
        // Cleared before wait(), or left() would go on giving the stored seconds instead of the
        // new delay's.
        _heldLeft = -1;
        wait(left);
    }
}

void IdleLadder::prompt()
{
    if (_setup.quiet && _setup.quiet()) {
        return;
    }
    if (!_setup.prompt(_rung)) {
        return;
    }
    // With 3 rungs the prompts run 0, 1, 2, 0.
    if (++_rung == _setup.rungs) {
        _rung = 0;
    }
    if (!_setup.holdsAtPrompt) {
        wait(_setup.later);
    }
}

}  // namespace units::shared::game
