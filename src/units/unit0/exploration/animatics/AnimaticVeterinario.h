#pragma once

#include "units/unit0/exploration/Animatic.h"

namespace units::unit0::exploration::ai {
class AvatarPaseadorPerro;
}
namespace units::unit0::exploration::furnitures {
class ClinicaVeterinaria;
}

namespace units::unit0::exploration::animatics {

/// The veterinarian: the puppy out for its walk falls poorly, its owner carries it to the animal
/// hospital, and inside the vet listens to its heart, puts a bandage on its paw and makes it well.
/// Started from the dog walker or the animal hospital. Owned by the map.
class AnimaticVeterinario : public Animatic {
public:
    static constexpr double kDoorX = 17;  ///< Before the animal hospital's door.
    static constexpr double kDoorY = 16;

    AnimaticVeterinario() : Animatic(Subject::Veterinarian) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    void inside();

    ai::AvatarPaseadorPerro* _paseador = nullptr;
    furnitures::ClinicaVeterinaria* _clinica = nullptr;
};

}  // namespace units::unit0::exploration::animatics
