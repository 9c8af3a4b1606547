#pragma once

#include <string_view>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A car of the town's traffic: it drives down its lane of the road from beyond the start of the
/// town to beyond its end, waits out of sight a moment, and comes again. Owned by the map.
class Coche : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_MARCHA = 1;  ///< Driving.

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;

protected:
    /// `prefix` names its pictures; it drives along x = `lane`, first after `firstWait` seconds.
    Coche(std::string_view prefix, double lane, double speed, double firstWait)
        : _prefix(prefix), _lane(lane), _speed(speed), _firstWait(firstWait)
    {
    }

private:
    std::string_view _prefix;
    double _lane;
    double _speed;
    double _firstWait;
    bool _first = true;
};

/// The red car.
class Coche01 : public Coche {
public:
    Coche01() : Coche("coche01", 22, 4, 2) {}
};

/// The blue car.
class Coche02 : public Coche {
public:
    Coche02() : Coche("coche02", 23, 3.5, 9) {}
};

}  // namespace units::unit0::exploration::ai
