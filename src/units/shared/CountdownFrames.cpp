/*
 * Plays the countdown as a timeline on the numbers node's own animator: scripts choose the frame,
 * alpha keys fade it and a finish script calls back. The state is kept in that animator, so
 * stopping the countdown or asking after it takes only the node.
 */
#include "units/shared/CountdownFrames.h"

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/AnimationNode.h"

namespace units::shared {

void playCountdown(velbric::ui::AnimationNode& numbers, const base::Object* owner, std::function<void()> done)
{
    constexpr auto kConstant = velbric::animator::Keyframe::CONSTANT;
    velbric::core::NodeAnimator& count = numbers.animator();
    count.reset();
    velbric::ui::AnimationNode* node = &numbers;
    for (int second = 0; second < 3; ++second) {
        count.addScript(second, owner, [node, frame = 2 - second] { node->seekAndStop(frame); });
    }
    // Each fade reaches 0 on the whole second and alpha is back at 1 only 0.001 s later, so the
    // next number shows at full strength at once instead of fading in.
    count.alpha().addKeyframe(0, 1).addKeyframe(1, 0).addKeyframe(1.001, 1).addKeyframe(2, 0).addKeyframe(2.001, 1);
    count.alpha().addKeyframe(kCountdownSeconds, 0);
    count.visible().addKeyframe(0, true, kConstant).addKeyframe(kCountdownSeconds, false, kConstant);
    count.addFinishScript(owner, [done = std::move(done)]() mutable {
        // Taken out first: `done` may dispose the node, and the animator's steps with it.
        const std::function<void()> call = std::move(done);
        if (call) {
            call();
        }
    });
    count.play();
    numbers.setVisible(true);
}

void stopCountdown(velbric::ui::AnimationNode& numbers)
{
    numbers.stop();
    numbers.setVisible(false);
    if (numbers.hasAnimator()) {
        numbers.animator().reset();
    }
}

bool countdownRuns(velbric::ui::AnimationNode& numbers)
{
    return numbers.hasAnimator() && numbers.animator().playing();
}

}  // namespace units::shared
