#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The barbecue in the yard, with its cook beside it or without: the place of the fire
/// cut-scene. Its fire is an agent of its own standing on it. Owned by the map.
class Barbacoa : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;    ///< The grill alone.
    static constexpr int STATE_REPOSO = 1;  ///< The cook at the grill.
    static constexpr double kX = 16;
    static constexpr double kY = 74;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The fire of the barbecue: the cooking's smoke, a flare-up, a blaze, and the smoke and steam of
/// its going out. Owned by the map.
class BarbacoaFuego : public AIObject {
public:
    static constexpr int STATE_HUMO = 0;      ///< Ordinary cooking smoke.
    static constexpr int STATE_IGNICION = 1;  ///< Flaring up, once.
    static constexpr int STATE_FUEGO = 2;     ///< Burning.
    static constexpr int STATE_APAGAR = 3;    ///< Smoke and steam as it goes out, once.

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
