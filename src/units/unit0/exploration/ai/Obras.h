#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A construction worker in his hard hat and orange vest: he walks or runs to his job, does it,
/// and goes; away otherwise. The scaffold, the fountain and the pothole each have their own.
/// Owned by the map.
class AvatarObrero : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_CORRER = 1;          ///< Running, east.
    static constexpr int STATE_BACHE_REPARAR = 2;   ///< Filling the hole, facing west.
    static constexpr int STATE_FUENTE_REPARAR = 3;  ///< Mending the fountain's pipe.
    static constexpr double kSpeed = 1.5;
    static constexpr double kRunSpeed = 3;

    void config(ExplorationMap* map, std::string_view prefix) override;
};

/// The builder of the house behind its fence, who lays its bricks from the scaffold.
class AvatarObreroAndamio : public AvatarObrero {};
/// The worker who mends the square's fountain.
class AvatarObreroFuente : public AvatarObrero {};
/// The worker who fills the hole in the road.
class AvatarObreroBache : public AvatarObrero {};

/// The scaffold along the front of the house being built: empty, or with the builder on it laying
/// a row of bricks. A place: tapping it starts the builder's round.
class Andamio : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_REPARAR = 1;  ///< The builder at work on it, once a turn.
    static constexpr double kX = 8;          ///< Its first cell; it runs along four.
    static constexpr double kY = 9;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// The fountain in the square: playing, broken and spilling water everywhere, or with its water
/// going down once mended. A place: tapping it breaks it.
class Fuente : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_ROTA = 1;
    static constexpr int STATE_DESAPARECIENDO = 2;  ///< The spilt water drains away, once.
    static constexpr double kX = 10;
    static constexpr double kY = 63;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

/// A hole in the road. Once filled it is gone, and after a while another opens in its place.
class Bache : public AIObject {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr double kX = 22;
    static constexpr double kY = 26;
    static constexpr double kReopen = 30;  ///< Seconds before a filled hole opens again.

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

}  // namespace units::unit0::exploration::ai
