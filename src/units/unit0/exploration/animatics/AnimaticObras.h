#pragma once

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class Andamio;
class AvatarObreroAndamio;
class AvatarObreroBache;
class AvatarObreroFuente;
class Bache;
class Fuente;
}  // namespace units::unit0::exploration::ai
namespace units::unit0::exploration::furnitures {
class EdificioConstruccion;
}

namespace units::unit0::exploration::animatics {

/// The builder: a tap on the house being built or its scaffold, and the builder comes out of the
/// house, climbs the scaffold, lays a row of bricks and goes back in. Owned by the map.
class AnimaticAndamio : public Animatic {
public:
    static constexpr double kDoorX = 12;  ///< Where he comes out of the house and goes back in.
    static constexpr double kDoorY = 7;
    static constexpr double kFootX = 10;  ///< At the foot of the scaffold.
    static constexpr double kFootY = 10;

    AnimaticAndamio() : Animatic(Subject::Scaffold) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    furnitures::EdificioConstruccion* _edificio = nullptr;
    ai::Andamio* _andamio = nullptr;
    ai::AvatarObreroAndamio* _obrero = nullptr;
};

/// The fountain: a tap on it, and its pipe bursts and water spills over the square. A worker runs
/// over, mends the pipe, the water drains away and the fountain plays again. Owned by the map.
class AnimaticFuente : public Animatic {
public:
    static constexpr double kFromX = 1;  ///< Where the worker runs in from, along the square.
    static constexpr double kAtY = 64;   ///< His row, just in front of the fountain.
    static constexpr double kRunAfter = 2;

    AnimaticFuente() : Animatic(Subject::Fountain) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    ai::Fuente* _fuente = nullptr;
    ai::AvatarObreroFuente* _obrero = nullptr;
};

/// The hole in the road: a tap on it, and the cars keep off the road while a worker walks down
/// the pavement, fills and tamps the hole until the road is smooth, and walks on. Owned by the map.
class AnimaticBache : public Animatic {
public:
    static constexpr double kPavementX = 25;  ///< The pavement he walks along.
    static constexpr double kFromY = 18;
    static constexpr double kAwayY = 40;

    AnimaticBache() : Animatic(Subject::Pothole) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    ai::Bache* _bache = nullptr;
    ai::AvatarObreroBache* _obrero = nullptr;
    Traffic _traffic;
};

}  // namespace units::unit0::exploration::animatics
