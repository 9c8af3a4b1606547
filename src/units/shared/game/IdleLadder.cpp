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
    _delays.cancel(_timer);
    _timer = _delays.after(_rung == 0 ? _setup.first : _setup.later, [this] { prompt(); });
}

void IdleLadder::cancel()
{
    _delays.cancel(_timer);
}

void IdleLadder::prompt()
{
    if (_setup.quiet && _setup.quiet()) {
        return;
    }
    if (!_setup.prompt(_rung)) {
        return;
    }
    ++_rung;
    _delays.cancel(_timer);
    _timer = _delays.after(_setup.later, [this] { prompt(); });
}

}  // namespace units::shared::game
