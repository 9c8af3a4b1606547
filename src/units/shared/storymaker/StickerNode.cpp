/*
 * Shows a sticker record as its still first frame and makes it wobble and speak on request. The
 * _wiggle animator is set while a wobble runs, and its presence tells animate whether the current
 * rotation is the resting one.
 */
#include "units/shared/storymaker/StickerNode.h"

#include "units/shared/storymaker/data/Sticker.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/Animation.h"

namespace units::shared::storymaker {

StickerNode::StickerNode() = default;
StickerNode::~StickerNode() = default;

StickerNode::StickerNode(base::Ref<data::Sticker> sticker, bool fromDock)
    : velbric::ui::AnimationNode(sticker ? sticker->animation() : nullptr),
      _sticker(std::move(sticker)),
      _fromDock(fromDock)
{
    if (!_sticker) {
        return;
    }
    _id = _sticker->id();
    setPosition(_sticker->x(), _sticker->y());
    setScaleX(_sticker->scaleX());
    setTouchable(_sticker->touchable());
    seekAndStop(0);
}

void StickerNode::animate()
{
    if (_wiggle) {
        _wiggle->stop(true);
    } else {
        // Read only when no wobble runs: a second tap in mid-wobble would otherwise take the
        // tilted angle, up to 9 off, as the new rest.
        _restRotation = rotation();
    }
    // A wobble that settles, with a small hop of its height: the child sees which sticker speaks.
    _wiggle = base::make<velbric::animator::Animator>(this);
    const double r = _restRotation;
    const double sy = scaleY();
    // From a rest of 30 the angle goes through 21, 38, 25 and 32 back to 30.
    _wiggle->addProperty("rotation")
        .addKeyframe(0, r)
        .addKeyframe(0.1, r - 9)
        .addKeyframe(0.25, r + 8)
        .addKeyframe(0.4, r - 5)
        .addKeyframe(0.5, r + 2)
        .addKeyframe(kWiggleTime, r);
    _wiggle->addProperty("scaleY").addKeyframe(0, sy).addKeyframe(0.15, sy * 1.1).addKeyframe(0.35, sy);
    _wiggle->addScript(kWiggleTime, this, [this] { _wiggle = nullptr; });
    _wiggle->play();
    if (_sticker) {
        _sticker->playAudio();
    }
}

void StickerNode::onDispose()
{
    // The animator's script holds a bare this, so it must be stopped before the node goes.
    if (_wiggle) {
        _wiggle->stop();
        _wiggle = nullptr;
    }
    AnimationNode::onDispose();
}

void StickerNode::duplicateProperties(velbric::core::Node& copy) const
{
    AnimationNode::duplicateProperties(copy);
    auto& node = static_cast<StickerNode&>(copy);
    node._sticker = _sticker;
    node._id = _id;
}

}  // namespace units::shared::storymaker
