#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The afternoon classroom, level 1: ten pieces fall with no intruders, Mippo comes in and asks
/// for his lunchbox and his nap mat, a book comes from the shelf to him, four spots talk, and a
/// tap on the toy box ends the afternoon at school.
class AfternoonClassroom : public MyDayScene {
    VELBRIC_NODE(AfternoonClassroom, "units.unit7.mydaygame.scenes::AfternoonClassroom")
public:
    AfternoonClassroom() = default;
    explicit AfternoonClassroom(MyDayGame& game);
};

}  // namespace units::unit7::mydaygame::scenes
