#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The bus attendant, who steps off the school bus and watches the children cross to the school.
/// Only the school cut-scene brings him out. Owned by the map.
class AvatarBus : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_IDLE_MIRANDO = 1;  ///< Standing, watching the school (west).

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
