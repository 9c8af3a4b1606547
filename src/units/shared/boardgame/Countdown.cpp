/*
 * Starts the animation and the voice together on going on stage, and at the end removes the node
 * before telling the listener.
 */
#include "units/shared/boardgame/Countdown.h"

#include "units/shared/CountdownFrames.h"

namespace units::shared::boardgame {

Countdown::Countdown(base::Ref<velbric::assets::Animation> numbers, base::Ref<velbric::assets::Audio> voice,
                     std::function<void()> done)
    : AnimationNode(std::move(numbers)), _voice(std::move(voice)), _done(std::move(done))
{
}

void Countdown::onAddedToStage()
{
    AnimationNode::onAddedToStage();
    playCountdown(*this, this, [this] {
        // Moved to a local because the removal disposes this node; the listener must still be
        // callable afterwards.
        auto done = std::move(_done);
        _done = nullptr;
        base::Ref<Countdown> self(this);  // Alive until the call is over.
        removeFromParent(true);
        if (done) {
            done();
        }
    });
    if (_voice) {
        _voice->play();
    }
}

}  // namespace units::shared::boardgame
