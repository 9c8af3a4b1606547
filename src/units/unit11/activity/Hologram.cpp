/*
 * Projects a key's number as a hologram that rises, holds and fades. Two sets of alphas work side
 * by side: show() animates the alpha of the whole group by keyframes, while flicker() sets random
 * alphas on the numeral, the name and the beam inside it, so neither overwrites the other. The
 * fade ends by hiding the group, which makes flicker() return early until the next key.
 */
#include "units/unit11/activity/Hologram.h"

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit11::activity {

using velbric::math::MathUtil;

Hologram::Hologram(activitydata_layouts::layout_S_main_S_hologram& group, std::uint32_t color) : _group(group)
{
    _group.setVisible(false);
    _group.hologram_effect()->play(-1);
    tint(color);
    _group.number()->ghost()->setAlpha(kGhostAlpha);
    _group.number_name()->ghost()->setAlpha(kGhostAlpha);
}

void Hologram::show(int key)
{
    if (!_group.visible()) {
        _group.setAlpha(0);
    }
    _group.setVisible(true);
    auto& fade = _group.animator();
    fade.reset();
    // The fade starts from the alpha the group has now, so a key during the last 0.1 s brightens
    // it again without a drop to 0.
    fade.alpha()
        .addKeyframe(0, static_cast<double>(_group.alpha()))
        .addKeyframe(kRise, 1.0)
        .addKeyframe(kHold, 1.0)
        .addKeyframe(kGone, 0.0);
    fade.addSyncScript(&_group, [group = &_group] { group->setVisible(false); });
    fade.play();

    // Keys count from 1 and states from 0: key 10 shows state 9.
    const int state = key - 1;
    _group.number()->mask()->setState(state);
    _group.number()->ghost()->setState(state);
    _group.number_name()->mask()->setState(state);
    _group.number_name()->ghost()->setState(state);
}

void Hologram::tint(std::uint32_t color)
{
    _group.number()->mask()->setColor(color);
    _group.number_name()->mask()->setColor(color);
}

void Hologram::flicker()
{
    if (!_group.visible()) {
        return;  // nothing to see, and a still screen is not drawn again
    }
    _group.number()->setAlpha(static_cast<float>(MathUtil::randomNumber(kFlickerLow, kFlickerHigh)));
    _group.number_name()->setAlpha(static_cast<float>(MathUtil::randomNumber(kFlickerLow, kFlickerHigh)));
    _group.hologram_effect()->setAlpha(static_cast<float>(MathUtil::randomNumber(kFlickerLow, kFlickerHigh)));
}

}  // namespace units::unit11::activity
