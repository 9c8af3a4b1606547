#pragma once

#include <string_view>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The crossing guard at the school's crossing. In her round she steps onto the road with her
/// stop sign, holds the cars while the children cross, and steps back. Tapping her starts it.
/// Owned by the map.
class AvatarCrossing : public AIObject {
public:
    static constexpr int STATE_REPOSO = 0;  ///< At her place, her sign at her side.
    static constexpr int STATE_ANDAR = 1;
    static constexpr int STATE_CRUCE = 2;  ///< On the crossing, her sign held up.
    static constexpr double kX = 20;       ///< Her place, at the end of the crossing.
    static constexpr double kY = 47;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// A car that comes down the road while the guard is at the crossing, stops for her sign, and
/// drives on. Away otherwise. Owned by the map.
class CocheCrossing : public AIObject {
public:
    static constexpr int STATE_MARCHA = 0;

    void config(ExplorationMap* map, std::string_view prefix) override;

protected:
    CocheCrossing(std::string_view prefix, double speed) : _prefix(prefix), _speed(speed) {}

private:
    std::string_view _prefix;
    double _speed;
};

/// The yellow car.
class CocheCrossing01 : public CocheCrossing {
public:
    CocheCrossing01() : CocheCrossing("coche_extra01", 3.5) {}
};

/// The green car.
class CocheCrossing02 : public CocheCrossing {
public:
    CocheCrossing02() : CocheCrossing("coche_extra02", 3) {}
};

}  // namespace units::unit0::exploration::ai
