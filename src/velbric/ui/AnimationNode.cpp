/*
 * Forwards the playing operations to the held animation and, without one, does nothing or answers
 * with null or -1. The operations copy the counted reference before the call, so the animation
 * survives even if a listener replaces it meanwhile. The listener's frame flag is stored on the
 * node as well, so it outlasts a change of animation.
 */
#include "velbric/ui/AnimationNode.h"

#include <utility>

#include "velbric/core/SceneData.h"

namespace velbric::ui {

AnimationNode::AnimationNode(base::Ref<assets::Animation> animation) : AnimationPlayerNode(std::move(animation)) {}

void AnimationNode::setAnimation(base::Ref<assets::Animation> animation)
{
    // The frame flag follows the node's listener: it is set only if that listener was passed on.
    // This must happen before the move below empties `animation`.
    if (animation && passListener(*animation)) {
        animation->setListenerFrame(_listenerFrame);
    }
    // Neither flag is set, so the old animation may play on undrawn and the new one keeps its
    // current frame.
    AbstractAnimationNode::setAnimation(std::move(animation), false, false);
}

void AnimationNode::setAnimationListenerFrame(bool on)
{
    // Stored even when no animation is held, ready for the next one that takes the listener.
    _listenerFrame = on;
    if (assets::Animation* held = animation()) {
        held->setListenerFrame(on);
    }
}

assets::TextureAtlasFrame* AnimationNode::frame() const noexcept
{
    return animation() != nullptr ? animation()->frame().get() : nullptr;
}
std::int32_t AnimationNode::frameIndex() const noexcept
{
    // -1 keeps "no animation" apart from the valid first frame, 0.
    return animation() != nullptr ? animation()->frameIndex() : -1;
}
std::int32_t AnimationNode::frameCount() const noexcept
{
    return animation() != nullptr ? animation()->frameCount() : -1;
}

void AnimationNode::play(std::int32_t loops)
{
    if (const auto held = heldAnimation()) {
        held->play(loops);
    }
}
void AnimationNode::seekAndPlay(std::int32_t frame, std::int32_t loops)
{
    if (const auto held = heldAnimation()) {
        held->seekAndPlay(frame, loops);
    }
}
void AnimationNode::seekAndPlayRandom(std::int32_t loops)
{
    if (const auto held = heldAnimation()) {
        held->seekAndPlayRandom(loops);
    }
}
void AnimationNode::stop()
{
    if (const auto held = heldAnimation()) {
        held->stop();
    }
}
void AnimationNode::seekAndStop(std::int32_t frame)
{
    if (const auto held = heldAnimation()) {
        held->seekAndStop(frame);
    }
}
void AnimationNode::seekAndStopRandom()
{
    if (const auto held = heldAnimation()) {
        held->seekAndStopRandom();
    }
}

base::Ref<assets::Animation> AnimationNode::fromTable(core::SceneData& data, int index)
{
    return base::cast<assets::Animation>(data.getAnimation(index, false, true));
}

}  // namespace velbric::ui
