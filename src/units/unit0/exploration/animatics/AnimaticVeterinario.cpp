#include "units/unit0/exploration/animatics/AnimaticVeterinario.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/AvatarPaseadorPerro.h"
#include "units/unit0/exploration/furnitures/ClinicaVeterinaria.h"

namespace units::unit0::exploration::animatics {

using ai::AvatarPaseadorPerro;

namespace {

constexpr double kHurry = 1.8;  // Cells a second with the puppy in her arms.
constexpr double kSideX = 15;   // The path beside the animal hospital, clear of its walls.

}  // namespace

void AnimaticVeterinario::config()
{
    _paseador = map().getObject<AvatarPaseadorPerro>();
    _clinica = map().getObject<furnitures::ClinicaVeterinaria>();
}

void AnimaticVeterinario::onObjectTouchEvent(iso::IsoObject& object)
{
    if (!running() && (&object == _paseador || &object == _clinica)) {
        start(_paseador);
    }
}

void AnimaticVeterinario::script()
{
    // The puppy falls poorly where they are.
    _paseador->stop();
    _paseador->setState(AvatarPaseadorPerro::STATE_ENFERMA);
    data().audio_paseador_de_perro_enferma_perro_s()->play();
    sayBefore();
    _paseador->onFinishPlaying([this] {
        _paseador->setState(AvatarPaseadorPerro::STATE_ANDAR);
        _paseador->setSpeed(kHurry);
        // Round the animal hospital's side to its door.
        _paseador->move({{static_cast<double>(_paseador->cellX()), static_cast<double>(_paseador->cellY())},
                         {kSideX, kDoorY + 1},
                         {kDoorX, kDoorY + 1},
                         {kDoorX, kDoorY}});
        data().audio_paseador_de_perro_andar_n()->play(-1);
        _paseador->onFinishMoving([this] { inside(); });
    });
}

void AnimaticVeterinario::inside()
{
    data().audio_paseador_de_perro_andar_n()->stop();
    map().follow(nullptr);
    goInside();
}

void AnimaticVeterinario::stop()
{
    data().audio_paseador_de_perro_andar_n()->stop();
    map().follow(nullptr);
    // Out again with a happy puppy, back to the park.
    _paseador->setState(ai::AIObject::STATE_RESET);
    Animatic::stop();
}

}  // namespace units::unit0::exploration::animatics
