/*
 * Squeezes a button by keyframes and repeats through a script that calls play() again; each round
 * first clears the last, so repeated calls do not pile up keys.
 */
#include "units/shared/menu/MachineFlash.h"

#include "velbric/animator/Animator.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"

namespace units::shared::menu {

using velbric::animator::Keyframe;

void MachineFlash::play()
{
    stop();
    if (!_button) {
        return;
    }
    auto& animator = _button->animator();
    // Both axes get the same keys, which keeps the button's proportions.
    for (velbric::animator::Property* p : {&animator.scaleX(), &animator.scaleY()}) {
        p->addKeyframe(0, 1, Keyframe::CONSTANT);
        p->addKeyframe(2.0, 1, Keyframe::CONSTANT);
        p->addKeyframe(2.2, 0.75);
        p->addKeyframe(2.5, 1);
        p->addKeyframe(2.7, 0.75);
        p->addKeyframe(3.0, 1);
        p->addKeyframe(3.2, 0.85);
        p->addKeyframe(3.5, 1);
    }
    animator.addScript(30, &_owner, [this] { play(); });
    animator.play();
}

void MachineFlash::stop()
{
    if (!_button) {
        return;
    }
    _button->animator().reset();
    // The reset can catch the button in mid-squeeze, at 0.8 for example.
    _button->setScale(1);
}

}  // namespace units::shared::menu
