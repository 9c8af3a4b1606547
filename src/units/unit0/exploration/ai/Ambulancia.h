#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// The boy skipping on the grass between the park and the road. In the ambulance's cut-scene he trips and
/// hurts his knee; afterwards he is back at his skipping. Owned by the map.
class AvatarSaltador : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;            ///< Skipping.
    static constexpr int STATE_LESIONA = 1;         ///< The trip and the fall, once.
    static constexpr int STATE_IDLE_LESIONADO = 2;  ///< Sitting with his sore knee.
    static constexpr double kX = 19;                ///< His place on the grass by the road.
    static constexpr double kY = 23;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// The ambulance: away at the hospital until the boy is hurt, then racing down the road with its
/// lamps on, opening its side door for the stretcher, and taking him back. Owned by the map.
class Ambulancia : public AIObject {
public:
    static constexpr int STATE_MARCHA_LUCES = 0;   ///< Driving with its lamps on.
    static constexpr int STATE_ABRIR_PUERTA = 1;   ///< Opening its side door, once.
    static constexpr int STATE_CERRAR_PUERTA = 2;  ///< Closing it, once.
    static constexpr double kSpeed = 5;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The paramedic, who brings the stretcher from the ambulance, lifts the boy onto it and wheels
/// him into the hospital. Owned by the map.
class AvatarParamedico : public AIObject {
public:
    static constexpr int STATE_ANDAR_CAMILLA = 0;          ///< With the empty stretcher.
    static constexpr int STATE_ANDAR_CAMILLA_CARGADO = 1;  ///< With the boy lying on it.
    static constexpr int STATE_SUBIR = 2;                  ///< Lifting him on, once.
    static constexpr int STATE_BAJAR = 3;                  ///< Taking him out of the ambulance, once.
    static constexpr double kSpeed = 1.5;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

}  // namespace units::unit0::exploration::ai
