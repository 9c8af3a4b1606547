/*
 * Chooses the character's next pose and holds back a fright that comes at a busy moment. `fright`
 * shows it or leaves it waiting, and `ended` plays a waiting one once the current pose finishes.
 */
#include "units/unit2/weathersequence/Poses.h"

namespace units::unit2::weathersequence {

bool Poses::fright()
{
    if (_pose == Pose::Idle || _pose == Pose::Fright) {
        _pose = Pose::Fright;
        _frightWaits = false;
        return true;
    }
    // The end-of-game poses never return to idle, so no fright is kept for them.
    if (_pose != Pose::EndGame && _pose != Pose::EndGameLoop) {
        _frightWaits = true;
    }
    return false;
}

std::optional<Pose> Poses::ended(Pose ended)
{
    if (ended != _pose) {
        return std::nullopt;  // a pose that another replaced
    }
    switch (ended) {
        case Pose::Stopping:
        case Pose::Idle:
        case Pose::Fright:
        case Pose::Wrong:
        case Pose::Cheering:
            _pose = _frightWaits ? Pose::Fright : Pose::Idle;
            _frightWaits = false;
            return _pose;
        case Pose::EndGame:
            _pose = Pose::EndGameLoop;
            return _pose;
        default:
            return std::nullopt;
    }
}

}  // namespace units::unit2::weathersequence
