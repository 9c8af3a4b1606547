#pragma once

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class Ambulancia;
class AvatarParamedico;
class AvatarSaltador;
}  // namespace units::unit0::exploration::ai
namespace units::unit0::exploration::furnitures {
class Hospital;
class Marquesina;
}  // namespace units::unit0::exploration::furnitures

namespace units::unit0::exploration::animatics {

/// The ambulance: the boy skipping by the park trips and hurts his knee, the ambulance races down
/// from its bay beside the hospital, its paramedic lifts him onto the stretcher and they drive
/// back to the hospital, where the doctor bandages his knee. The cars keep off the road meanwhile.
/// Started from the boy or the hospital. Owned by the map.
class AnimaticAmbulancia : public Animatic {
public:
    static constexpr double kLane = 22;  ///< The ambulance's lane.
    static constexpr double kBayX = 24;  ///< Its bay beside the hospital, from the town's edge.
    static constexpr double kBayY = -3;
    static constexpr double kBoyStopY = 23;   ///< Beside the boy.
    static constexpr double kDoorStopY = 11;  ///< Short of the hospital's canopy, leaving room.
    static constexpr double kDoorX = 22;      ///< Under the canopy, at the hospital's door.
    static constexpr double kDoorY = 8;

    AnimaticAmbulancia() : Animatic(Subject::Ambulance) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    void arrived();
    void lift();
    void driveBack();
    void atTheHospital();
    void inside();

    ai::AvatarSaltador* _saltador = nullptr;
    ai::Ambulancia* _ambulancia = nullptr;
    ai::AvatarParamedico* _paramedico = nullptr;
    furnitures::Hospital* _hospital = nullptr;
    furnitures::Marquesina* _marquesina = nullptr;
    Traffic _traffic;
};

}  // namespace units::unit0::exploration::animatics
