/*
 * Turns the blink settings into keyframes on a node's animator, or into a yoyo tween for the
 * fading form; key() does the keying for both play() and playOwn().
 */
#include "units/shared/common/Blink.h"

#include "tween/Juggler.h"

namespace units::shared::common {

void Blink::key(velbric::core::NodeAnimator& animator, double at) const
{
    if (count <= 0) {
        return;
    }
    if (through == Through::Drawing) {
        animator.blink(at, shown, hidden, count);
    } else {
        animator.blinkAlpha(at, shown, hidden, count);
    }
}

base::Ref<velbric::core::NodeAnimator> Blink::play(velbric::core::Node& node, double at) const
{
    if (count <= 0) {
        return nullptr;
    }
    auto animator = base::make<velbric::core::NodeAnimator>(&node);
    key(*animator, at);
    animator->play();
    return animator;
}

void Blink::playOwn(velbric::core::Node& node, double at) const
{
    auto& animator = node.animator();
    // Emptied even when count is 0, so a blink of none still stops whatever ran on this animator.
    animator.reset();
    if (count > 0) {
        key(animator, at);
        animator.play();
    }
}

tween::Tween FadeBlink::play(velbric::core::Node& node) const
{
    if (legs == 0) {
        return {};
    }
    if (from) {
        node.setAlpha(static_cast<float>(*from));
    }
    // The first leg is no repeat: 6 legs need 5 repeats, and a negative count becomes -1.
    return tween::to(&node, leg, {.alpha = to})
        .ease(ease)
        .delay(delay)
        .yoyo()
        .repeat(legs < 0 ? -1 : legs - 1)
        .repeatDelay(pause);
}

}  // namespace units::shared::common
