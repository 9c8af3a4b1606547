#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The school's front door: shut, or swinging open and staying open. A place of the school
/// cut-scene. Owned by the map.
class ColegioPuerta : public AIObject {
public:
    static constexpr int STATE_ABRIR = 0;    ///< Opening, then standing open.
    static constexpr int STATE_CERRADA = 1;  ///< Shut.
    static constexpr double kX = 15;
    static constexpr double kY = 50;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
