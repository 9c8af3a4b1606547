#pragma once

#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/animatics/Traffic.h"

namespace units::unit0::exploration::ai {
class AvatarConductor01;
class AvatarConductor02;
class AvatarPolicia;
class CochePolicia;
}  // namespace units::unit0::exploration::ai

namespace units::unit0::exploration::animatics {

/// The police officer: a tap on her or her car, and the two cars of the town come down the road,
/// the red one bumps into the blue one, and their drivers get out and argue. The officer runs over
/// with her car's lamps flashing, talks with them until they shake hands, and walks back to her
/// beat while the cars drive on. Owned by the map.
class AnimaticPolicia : public Animatic {
public:
    static constexpr double kLane = 22;   ///< The lane where the cars bump.
    static constexpr double kBlueY = 64;  ///< Where the blue car stops.
    static constexpr double kRedY = 62;   ///< Where the red car bumps into it.
    static constexpr double kTalkY = 63;  ///< The row where the drivers argue, face to face.
    static constexpr double kHelpY = 63;  ///< Where the officer stands to talk with them, beside them.

    AnimaticPolicia() : Animatic(Subject::Police) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;

protected:
    void script() override;

private:
    void bump();
    void help();
    void reconcile();
    void driveOn();

    ai::AvatarPolicia* _policia = nullptr;
    ai::CochePolicia* _coche = nullptr;
    ai::Coche01* _red = nullptr;
    ai::Coche02* _blue = nullptr;
    ai::AvatarConductor01* _conductor01 = nullptr;
    ai::AvatarConductor02* _conductor02 = nullptr;
    Traffic _traffic;
    bool _busy = false;  ///< From the bump until both cars have driven on.
};

}  // namespace units::unit0::exploration::animatics
