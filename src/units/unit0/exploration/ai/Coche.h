#pragma once

#include <string_view>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A car of the town's traffic: it drives down its lane of the road from beyond the start of the
/// town to beyond its end, waits out of sight a moment, and comes again. In the police's round
/// it bumps into the other car, and its driver gets out and back in. Owned by the map.
class Coche : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_MARCHA = 1;          ///< Driving.
    static constexpr int STATE_IMPACTO = 2;         ///< The bump, once.
    static constexpr int STATE_SALE = 3;            ///< Its driver gets out, once.
    static constexpr int STATE_PUERTA_ABIERTA = 4;  ///< Standing with its door open.
    static constexpr int STATE_ENTRA = 5;           ///< Its driver gets back in, once.

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
    /// Drives on from where it stands down `lane` and out of sight, then back to its round.
    void driveOn(double lane);

protected:
    /// `prefix` names its pictures and `driver` its driver's; it drives along x = `lane`, first
    /// after `firstWait` seconds.
    Coche(std::string_view prefix, std::string_view driver, double lane, double speed, double firstWait)
        : _prefix(prefix), _driver(driver), _lane(lane), _speed(speed), _firstWait(firstWait)
    {
    }

private:
    std::string_view _prefix;
    std::string_view _driver;
    double _lane;
    double _speed;
    double _firstWait;
    bool _first = true;
};

/// The red car.
class Coche01 : public Coche {
public:
    Coche01() : Coche("coche01", "av_conductor01", 22, 4, 2) {}
};

/// The blue car.
class Coche02 : public Coche {
public:
    Coche02() : Coche("coche02", "av_conductor02", 23, 3.5, 9) {}
};

}  // namespace units::unit0::exploration::ai
