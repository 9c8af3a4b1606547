#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The firefighter who runs round the yard with the hose and sprays the fire from its side. Only
/// the fire cut-scene brings him out. Owned by the map.
class AvatarBombero01 : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_CORRER = 1;
    static constexpr int STATE_IDLE = 2;  ///< Spraying, facing west.

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The firefighter who jumps down from the truck and sprays the fire from the road. Owned by the
/// map.
class AvatarBombero02 : public AIObject {
public:
    static constexpr int STATE_IR = 0;      ///< Off the truck with the hose, once.
    static constexpr int STATE_APAGAR = 1;  ///< Spraying.
    static constexpr int STATE_VOLVER = 2;  ///< Back onto the truck, once.
    static constexpr double kSpeed = 1.5;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The jet of water from the hose onto the barbecue. Owned by the map.
class AguaManguera : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The fire truck: away, racing with its lights and siren, standing by the yard, and driving off.
/// Owned by the map.
class CamionBomberos : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_MARCHA = 1;        ///< Driving away.
    static constexpr int STATE_MARCHA_LUCES = 2;  ///< Racing to the fire.
    static constexpr double kSpeed = 6;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
