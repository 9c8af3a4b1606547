#pragma once

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class AvatarCartero;
class FurgonetaCorreos;
}  // namespace units::unit0::exploration::ai
namespace units::unit0::exploration::furnitures {
class BuzonCorreos;
}

namespace units::unit0::exploration::animatics {

/// The postman: the post van comes down the road to the post box, the postman crosses to it,
/// empties it into his bag, and the van takes the letters away. The cars keep off the road
/// meanwhile. Started from the post box. Owned by the map.
class AnimaticCartero : public Animatic {
public:
    static constexpr double kLane = 22;   ///< The van's lane.
    static constexpr double kStopY = 32;  ///< Where it stops, beside the post box.

    AnimaticCartero() : Animatic(Subject::Postman) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    void vanArrived();
    void collect();
    void driveOff();

    furnitures::BuzonCorreos* _buzon = nullptr;
    ai::FurgonetaCorreos* _furgoneta = nullptr;
    ai::AvatarCartero* _cartero = nullptr;
    Traffic _traffic;
};

}  // namespace units::unit0::exploration::animatics
