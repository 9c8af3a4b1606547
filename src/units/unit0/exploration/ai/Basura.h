#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The refuse truck: away until the refuse collector's round brings it down the road to the
/// gardens' path, where it opens its back for the bin, then drives on. Owned by the map.
class CamionBasura : public AIObject {
public:
    static constexpr int STATE_MARCHA = 0;
    static constexpr int STATE_ABRIR_PUERTA = 1;   ///< Opening its back, once.
    static constexpr int STATE_CERRAR_PUERTA = 2;  ///< Closing it, once.
    static constexpr double kSpeed = 4;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The refuse collector, who fetches a garden's bin, tips it into the truck and takes it back.
/// Owned by the map.
class AvatarBasurero : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_CON_CUBO_ANDAR = 1;  ///< Wheeling the bin.
    static constexpr int STATE_TIRANDO_BASURA = 2;  ///< Tipping it into the truck, once.
    static constexpr double kSpeed = 2.5;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
