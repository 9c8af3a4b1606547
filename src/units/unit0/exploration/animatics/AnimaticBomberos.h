#pragma once

#include <vector>

#include "units/unit0/exploration/Animatic.h"

namespace units::unit0::exploration::ai {
class AguaManguera;
class AvatarBombero01;
class AvatarBombero02;
class AvatarCaminante;
class AvatarGrill;
class Barbacoa;
class BarbacoaFuego;
class Bus;
class CamionBomberos;
class Coche01;
class Coche02;
}  // namespace units::unit0::exploration::ai

namespace units::unit0::exploration::animatics {

/// The fire: the barbecue flares up, its people hurry away, the fire truck races down the road,
/// two firefighters put the fire out with their hoses, and the cook goes back to his grill. The
/// town is the child's again while the firefighters pack up and the truck drives off; until it
/// has gone, the barbecue starts nothing. Owned by the map.
class AnimaticBomberos : public Animatic {
public:
    AnimaticBomberos() : Animatic(Subject::Firefighter) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;

protected:
    void script() override;

private:
    void truckSetsOff();
    void truckArrived();
    void spray();
    void fireOut();
    void packUp();

    ai::Barbacoa* _barbacoa = nullptr;
    ai::BarbacoaFuego* _barbacoaFuego = nullptr;
    std::vector<ai::AvatarGrill*> _avatares;
    ai::CamionBomberos* _camion = nullptr;
    ai::AvatarBombero01* _bombero01 = nullptr;
    ai::AvatarBombero02* _bombero02 = nullptr;
    ai::AguaManguera* _agua = nullptr;
    std::vector<ai::AvatarCaminante*> _caminantes;
    ai::Coche01* _coche01 = nullptr;
    ai::Coche02* _coche02 = nullptr;
    ai::Bus* _bus = nullptr;
};

}  // namespace units::unit0::exploration::animatics
