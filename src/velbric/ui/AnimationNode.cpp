#include "velbric/ui/AnimationNode.h"

#include <utility>

#include "velbric/core/SceneData.h"
#include "velbric/io/DataInput.h"

namespace velbric::ui {

AnimationNode::AnimationNode(base::Ref<assets::Animation> animation) : AbstractAnimationNode(std::move(animation)) {}

void AnimationNode::setAnimation(base::Ref<assets::Animation> animation)
{
    if (animation && animationListener() != nullptr && animation->listener() == nullptr) {
        animation->bindListener(_listener.owner(), _listener.get());
        animation->setListenerFrame(_listenerFrame);
    }
    AbstractAnimationNode::setAnimation(std::move(animation), false, false);
}

void AnimationNode::bindListener(const base::Object* owner, assets::AnimationListener* listener)
{
    _listener.set(owner, listener);
    if (assets::Animation* held = animation()) {
        held->bindListener(owner, listener);
    }
}

void AnimationNode::setAnimationListenerFrame(bool on)
{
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
    return animation() != nullptr ? animation()->frameIndex() : -1;
}
std::int32_t AnimationNode::frameCount() const noexcept
{
    return animation() != nullptr ? animation()->frameCount() : -1;
}
bool AnimationNode::playing() const noexcept
{
    return animation() != nullptr && animation()->playing();
}
bool AnimationNode::paused() const noexcept
{
    return animation() != nullptr && animation()->paused();
}
double AnimationNode::time() const noexcept
{
    return animation() != nullptr ? animation()->time() : 0;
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
void AnimationNode::pause(bool pause)
{
    if (const auto held = heldAnimation()) {
        held->pause(pause);
    }
}

void AnimationNode::duplicateProperties(core::Node& copy) const
{
    AbstractAnimationNode::duplicateProperties(copy);
    auto& other = static_cast<AnimationNode&>(copy);
    if (const auto& held = heldAnimation()) {
        other.adoptAnimation(held->duplicateAnimation());
        other.repaint();
    }
}

void AnimationNode::onDispose()
{
    if (const auto held = heldAnimation()) {
        held->dispose();
    }
    _listener.clear();
    AbstractAnimationNode::onDispose();
}

void AnimationNode::read(core::SceneData& data, io::DataInput& bytes)
{
    AbstractAnimationNode::read(data, bytes);
    const int index = bytes.readInt16();
    adoptAnimation(base::cast<assets::Animation>(data.getAnimation(index, false, true)));
}

}  // namespace velbric::ui
