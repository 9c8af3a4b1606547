/*
 * Connects the held animation to the image objects of its node. `render` hands the animation the
 * current image and bitmap as drawing targets, and both dispose methods take the targets away
 * before the base class releases them. `setAnimation` detaches the old animation and leaves it to
 * `render` to give the new one its targets.
 */
#include "velbric/ui/AbstractAnimationNode.h"

#include <utility>

#include "velbric/assets/TextureAtlasRegion.h"

namespace velbric::ui {

bool frameHitTest(const assets::TextureAtlasFrame* frame, const display::Rectangle& bounds, const display::Point& point)
{
    if (frame == nullptr || !frame->region() || !frame->region()->bitmask()) {
        return true;  // The bounds test decides alone.
    }
    // The point is made relative to the bounds: x 130 in bounds that start at 100 becomes 30.
    return frame->hitTest(static_cast<int>(point.x - bounds.x), static_cast<int>(point.y - bounds.y), true, 0);
}

AbstractAnimationNode::AbstractAnimationNode(base::Ref<assets::Animation> animation) : _animation(std::move(animation))
{
}

void AbstractAnimationNode::setAnimation(base::Ref<assets::Animation> animation, bool stopOld, bool playNew,
                                         std::int32_t playNewLoops)
{
    if (_animation) {
        // The local reference keeps the old animation alive even if one of these calls replaces
        // `_animation`.
        const base::Ref<assets::Animation> old = _animation;
        if (stopOld) {
            old->stop();
        }
        old->setNode(nullptr);
        old->renderTo(nullptr, nullptr);
    }
    _animation = std::move(animation);
    if (_animation) {
        const base::Ref<assets::Animation> held = _animation;
        held->setNode(this);
        held->renderTo(nullptr, nullptr);
        if (playNew) {
            held->seekAndPlay(0, playNewLoops);
        }
    }
    repaint();
}

void AbstractAnimationNode::adoptAnimation(base::Ref<assets::Animation> animation)
{
    // An animation held before is only released, neither stopped nor unlinked.
    _animation = std::move(animation);
    if (_animation) {
        _animation->setNode(this);
    }
}

void AbstractAnimationNode::render()
{
    // A disposed animation may still be held; it counts as none and the picture is emptied.
    if (_animation && !_animation->disposed()) {
        _animation->renderTo(gpuImage(), nativeBitmap(), align(), color(), smoothing());
    } else {
        setImageData(nullptr, nullptr);
    }
}

bool AbstractAnimationNode::customHitTest(const display::Rectangle& bounds, const display::Point& point,
                                          int /*touchMargin*/)
{
    return frameHitTest(_animation ? _animation->frame().get() : nullptr, bounds, point);
}

void AbstractAnimationNode::disposeGpu()
{
    if (_animation) {
        _animation->renderTo(nullptr, nullptr);  // It may play on; it draws nowhere now.
    }
    AbstractImageNode::disposeGpu();
}

void AbstractAnimationNode::disposeNative()
{
    if (_animation) {
        // Must come before the base call, which releases the bitmap the animation was given to
        // draw on.
        _animation->renderTo(nullptr, nullptr);
    }
    AbstractImageNode::disposeNative();
}

}  // namespace velbric::ui
