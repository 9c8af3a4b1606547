/*
 * Advances the character's place and opacity by one frame and tells when walking in becomes
 * stopping; the caller loads x and alpha beforehand and writes them back afterwards.
 */
#include "units/unit2/weathersequence/Walk.h"

#include <algorithm>

namespace units::unit2::weathersequence {

Pose Walk::step(Pose pose, int frame, int slots, Character who)
{
    if (pose == Pose::Entering || pose == Pose::WithLantern) {
        x += kStep;
    }
    // About 20 steps of 0.05 bring alpha from 0 to 1.
    if ((pose == Pose::Entering || pose == Pose::Stopping) && alpha < 1) {
        alpha = std::min(1.0F, alpha + kFade);
    }
    if (pose == Pose::WithLantern && x >= kFadeOutFrom) {
        alpha = std::max(0.0F, alpha - kFade);
    }
    if (pose == Pose::Stopping && frame < kStopFrames) {
        x += kStep;
    }
    if (pose == Pose::Entering && x >= static_cast<float>(stopX(slots, who))) {
        return Pose::Stopping;
    }
    return pose;
}

}  // namespace units::unit2::weathersequence
