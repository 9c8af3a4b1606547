#pragma once

#include <vector>

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class AvatarAlumno;
class AvatarCrossing;
class CocheCrossing;
class ColegioPuerta;
}  // namespace units::unit0::exploration::ai

namespace units::unit0::exploration::animatics {

/// The crossing guard: a tap on her, and two children come along the pavement to the crossing by
/// the school. She steps onto the road with her stop sign held up, the cars coming down stop for
/// her, the children cross and go in at the school's door, and she steps back and lets the cars
/// drive on. Owned by the map.
class AnimaticCrossing : public Animatic {
public:
    static constexpr double kStandX = 22;  ///< Where she holds up her sign, on the crossing.
    static constexpr double kRowY = 49;    ///< The row the children cross along.

    AnimaticCrossing() : Animatic(Subject::CrossingGuard) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;

protected:
    void script() override;

private:
    void cross(ai::AvatarAlumno& child, bool last);
    void stepBack();

    ai::AvatarCrossing* _guard = nullptr;
    std::vector<ai::CocheCrossing*> _cars;
    std::vector<ai::AvatarAlumno*> _children;
    ai::ColegioPuerta* _puerta = nullptr;
    Traffic _traffic;
};

}  // namespace units::unit0::exploration::animatics
