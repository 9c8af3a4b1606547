#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The school bus: waits at its first stop on the road with its engine running, and in the school
/// cut-scene drives to the school and opens its doors. Owned by the map.
class Bus : public AIObject {
public:
    static constexpr int STATE_MARCHA = 0;         ///< Driving, or waiting with the engine on.
    static constexpr int STATE_ABRIR_PUERTAS = 1;  ///< Opening its doors, once, facing the school.
    static constexpr double kStopX = 21;           ///< Its first stop, on the road.
    static constexpr double kStopY = 20;
    static constexpr double kSpeed = 4;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

}  // namespace units::unit0::exploration::ai
