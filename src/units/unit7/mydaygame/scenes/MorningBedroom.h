#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The morning bedroom, level 1: five pieces fall with no intruders, the alarm clock goes on the
/// dresser, the shirt onto Mippo, four spots talk, and a tap on the lamp ends the morning.
class MorningBedroom : public MyDayScene {
    VELBRIC_NODE(MorningBedroom, "units.unit7.mydaygame.scenes::MorningBedroom")
public:
    MorningBedroom() = default;
    explicit MorningBedroom(MyDayGame& game);
};

}  // namespace units::unit7::mydaygame::scenes
