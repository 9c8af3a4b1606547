#pragma once

#include "units/unit2/weathersequence/Poses.h"
#include "units/unit2/weathersequence/RoundTable.h"

namespace units::unit2::weathersequence {

/// How the round's character moves on the bridge, one frame step at a time (60 a second): it
/// walks in 2 units a step while it fades up, stops at its place for the bridge's width, and
/// walks off with the lantern, fading out past x 900. The crossing itself is a tween that lasts
/// as long as the clips.
///
/// Owned by the game scene; `x` is the group of characters' x, `alpha` the character's.
struct Walk {
    static constexpr float kStep = 2;
    static constexpr float kFade = 0.05F;
    static constexpr float kFadeOutFrom = 900;
    static constexpr int kStopFrames = 5;  ///< The stopping animation's first frames still move.

    float x = 0;
    float alpha = 0;

    /// One step in `pose`, showing frame `frame` of its animation, on a bridge of `slots` for
    /// `who`; returns the pose that follows (entering turns into stopping at the character's place).
    Pose step(Pose pose, int frame, int slots, Character who);
};

}  // namespace units::unit2::weathersequence
