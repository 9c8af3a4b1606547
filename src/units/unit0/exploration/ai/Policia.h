#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The police officer on her beat, on the pavement beside her parked car. In the police's round
/// she runs to two drivers who argue after a bump, talks with them until they shake hands, and
/// walks back. Tapping her starts the round. Owned by the map.
class AvatarPolicia : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_ANDAR = 1;
    static constexpr int STATE_CORRER = 2;
    static constexpr int STATE_MEDIAR = 3;          ///< Talking with the drivers, a while.
    static constexpr int STATE_RECONCILIACION = 4;  ///< Glad they are friends again.
    static constexpr double kX = 19;                ///< Her place on the verge, by her car.
    static constexpr double kY = 55;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// The police car, parked on the verge behind the officer; its lamps flash while she works.
class CochePolicia : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_LUCES = 1;
    static constexpr double kX = 19;
    static constexpr double kY = 53;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// The red car's driver, out of his car after the bump: cross, then shaking hands.
class AvatarConductor01 : public AIObject {
public:
    static constexpr int STATE_DISCUSION = 0;
    static constexpr int STATE_RECONCILIACION = 1;  ///< Shaking hands with the other driver, a while.

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The blue car's driver, who walks round to the red car's and argues with him.
class AvatarConductor02 : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_DISCUSION = 1;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
