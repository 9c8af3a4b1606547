/*
 * Shows the time left as a picture sequence with sound. The owner feeds in the remaining share,
 * from 1 down to 0: each share picks a picture, a low one starts the ticking, and 0 sets off the
 * alarm and a shake, after which further shares are ignored. Holding pauses just the ticking.
 */
#include "units/shared/boardgame/ChallengeClock.h"

#include <algorithm>
#include <cmath>

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::boardgame {

ChallengeClock::ChallengeClock(base::Ref<velbric::assets::Sequence> face, base::Ref<velbric::assets::Audio> hurry,
                               base::Ref<velbric::assets::Audio> alarm)
    : SequenceNode(std::move(face)), _hurry(std::move(hurry)), _alarm(std::move(alarm))
{
    setPercentage(1);
}

game::GameClock ChallengeClock::clockFor(double seconds)
{
    // Uses the same threshold as the face, so the clock's hurry phase and the ticking begin at one
    // share.
    game::GameClock clock(seconds, kHurryShare, game::GameClock::Count::Continuous);
    clock.start();
    return clock;
}

std::int32_t ChallengeClock::stateFor(double share, std::int32_t states)
{
    share = std::clamp(share, 0.0, 1.0);
    // With 11 states, a share of 0.5 gives state 5. A share of 0.9 computes to slightly under 1,
    // which floor would turn into 0; the tiny addition makes it state 1. The last state appears
    // only when the share is practically 0.
    const double gone = static_cast<double>(states - 1) * (1 - share);
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(gone + 1e-9)));
}

void ChallengeClock::setPercentage(double share)
{
    if (_rang) {
        return;  // The shake owns the animator until it ends; the face stays empty.
    }
    share = std::clamp(share, 0.0, 1.0);
    if (sequence() != nullptr) {
        setState(stateFor(share, sequence()->stateCount()));
    }
    if (share <= 0) {
        ring();
    } else if (share <= kHurryShare) {
        if (_hurry && !_held) {
            if (!_hurry->playing()) {
                _hurry->play(-1, false);
            } else if (_hurry->paused()) {
                _hurry->pause(false);  // Left held by an earlier face over the same tick.
            }
        }
    }
}

void ChallengeClock::stop()
{
    if (_hurry) {
        _hurry->stop();
    }
}

void ChallengeClock::hold(bool held)
{
    if (held == _held) {
        return;
    }
    // Remembered even when nothing is ticking, since `setPercentage` reads it before it starts the
    // sound.
    _held = held;
    if (!_hurry) {
        return;
    }
    if (held) {
        if (_hurry->playing() && !_hurry->paused()) {
            _hurry->pause(true);
        }
    } else if (_hurry->playing() && _hurry->paused()) {
        _hurry->pause(false);  // A tick that began while held starts with the next share.
    }
}

void ChallengeClock::ring()
{
    // Set first, so that no later share can change the face or ring again.
    _rang = true;
    stop();
    if (_alarm) {
        _alarm->play(-1);
    }
    auto& shake = animator();
    shake.reset();
    const double x0 = x();
    const double y0 = y();
    // Rounded, not truncated, because the division may land just below a whole number and would
    // then lose the last key.
    const int steps = static_cast<int>(std::lround(kShakeSeconds / kShakeStep)) + 1;  // 0 to 1.95 s: 40 keys
    for (int i = 0; i < steps; ++i) {
        const double at = i * kShakeStep;
        using velbric::math::MathUtil;
        // Each key is offset from the same resting place, so the jolts do not add up and carry the
        // clock away.
        shake.x().addKeyframe(at, x0 + MathUtil::random(-4, 4), velbric::animator::Keyframe::CONSTANT);
        shake.y().addKeyframe(at, y0 + MathUtil::random(-2, 2), velbric::animator::Keyframe::CONSTANT);
    }
    if (_alarm) {
        shake.addScript(kShakeSeconds - 1, this, [this] {
            // Checked again because this runs later, during the shake, when the sound may have
            // been released.
            if (_alarm) {
                _alarm->stop(1);
            }
        });
    }
    shake.play();
}

}  // namespace units::shared::boardgame
