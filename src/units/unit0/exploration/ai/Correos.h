#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The post van: away until the postman's round brings it down the road to the post box, where it
/// lets the postman out and back in, then drives on. Owned by the map.
class FurgonetaCorreos : public AIObject {
public:
    static constexpr int STATE_MARCHA = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_BAJA_CARTERO = 2;  ///< The postman steps out, once.
    static constexpr int STATE_PUERTA_ABIERTA = 3;
    static constexpr int STATE_SUBE_CARTERO = 4;  ///< The postman gets back in, once.
    static constexpr double kSpeed = 4;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The postman, who empties the post box into his bag. Owned by the map.
class AvatarCartero : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_COGE_CARTAS = 1;  ///< Taking the letters out of the box, once.
    static constexpr double kSpeed = 1.5;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
