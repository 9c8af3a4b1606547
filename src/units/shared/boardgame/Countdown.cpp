#include "units/shared/boardgame/Countdown.h"

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"

namespace units::shared::boardgame {

Countdown::Countdown(base::Ref<velbric::assets::Animation> numbers, base::Ref<velbric::assets::Audio> voice,
                     std::function<void()> done)
    : AnimationNode(std::move(numbers)), _voice(std::move(voice)), _done(std::move(done))
{
}

void Countdown::onAddedToStage()
{
    AnimationNode::onAddedToStage();
    auto& a = animator();
    a.reset();
    for (int second = 0; second < 3; ++second) {
        a.addScript(second, this, [this, frame = 2 - second] { seekAndStop(frame); });
    }
    auto& alpha = a.alpha();
    alpha.addKeyframe(0, 1.0).addKeyframe(1, 0.0).addKeyframe(1.001, 1.0).addKeyframe(2, 0.0);
    alpha.addKeyframe(2.001, 1.0).addKeyframe(kSeconds, 0.0);
    a.visible().addKeyframe(0, true).addKeyframe(kSeconds, false);
    a.addFinishScript(this, [this] {
        auto done = std::move(_done);
        _done = nullptr;
        base::Ref<Countdown> self(this);  // Alive until the call is over.
        removeFromParent(true);
        if (done) {
            done();
        }
    });
    a.play();
    if (_voice) {
        _voice->play();
    }
}

}  // namespace units::shared::boardgame
