#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The afternoon playground, level 2: three pieces fall with an intruder from another room after
/// each but the last, Mippo asks for his jump rope and then his ball, three spots play, and a tap
/// on the ball and rope ends the afternoon outside. It has no drag.
class AfternoonPlayground : public MyDayScene {
    VELBRIC_NODE(AfternoonPlayground, "units.unit7.mydaygame.scenes::AfternoonPlayground")
public:
    AfternoonPlayground() = default;
    explicit AfternoonPlayground(MyDayGame& game);
};

}  // namespace units::unit7::mydaygame::scenes
