#pragma once

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class AvatarBasurero;
class CamionBasura;
}  // namespace units::unit0::exploration::ai
namespace units::unit0::exploration::furnitures {
class CuboBasura;
}

namespace units::unit0::exploration::animatics {

/// The refuse collector: a tap on a garden's bin brings the refuse truck down the road to the
/// gardens' path; the collector fetches that bin, tips it into the back of the truck, puts it back
/// and the truck drives on. The cars keep off the road meanwhile. Owned by the map.
class AnimaticBasurero : public Animatic {
public:
    static constexpr double kLane = 22;   ///< The truck's lane.
    static constexpr double kStopY = 38;  ///< Where it stops, at the end of the gardens' path.

    AnimaticBasurero() : Animatic(Subject::RefuseCollector) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void stop() override;

protected:
    void script() override;

private:
    void truckArrived();
    void fetch();
    void tip();
    void driveOff();

    std::vector<furnitures::CuboBasura*> _cubos;
    furnitures::CuboBasura* _cubo = nullptr;  ///< The bin tapped.
    ai::CamionBasura* _camion = nullptr;
    ai::AvatarBasurero* _basurero = nullptr;
    Traffic _traffic;
};

}  // namespace units::unit0::exploration::animatics
