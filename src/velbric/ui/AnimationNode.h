#pragma once

#include <concepts>
#include <cstdint>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AbstractAnimationNode.h"
#include "velbric/ui/PlayerNode.h"

namespace velbric::ui {

class AnimationNode;
using AnimationPlayerNode =
    PlayerNode<AnimationNode, AbstractAnimationNode, assets::Animation, assets::AnimationListener>;

/// The node that scene files and code create to show a frame animation: it forwards the playing
/// operations to the animation and gives it the listener set on the node. Owns the animation it
/// holds when it is disposed; one replaced through `setAnimation` belongs to whoever set it.
class AnimationNode : public AnimationPlayerNode {
    VELBRIC_NODE(AnimationNode, "velbric.ui::AnimationNode")
public:
    explicit AnimationNode(base::Ref<assets::Animation> animation = nullptr);

    /// Shows another animation without stopping the old one or starting the new one; the node's
    /// listener goes to the new one if it has none.
    void setAnimation(base::Ref<assets::Animation> animation);
    using AbstractAnimationNode::animation;

    [[nodiscard]] assets::AnimationListener* animationListener() const noexcept { return nodeListener(); }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, assets::AnimationListener>
    void setAnimationListener(T* listener) { bindListener(listener, listener); }
    template <class T>
    void setAnimationListener(const base::Ref<T>& listener)
    {
        setAnimationListener(listener.get());
    }
    void setAnimationListener(std::nullptr_t) { bindListener(nullptr, nullptr); }
    [[nodiscard]] bool animationListenerFrame() const noexcept { return _listenerFrame; }
    void setAnimationListenerFrame(bool on);

    /// The animation's values; without one: none, -1, -1 (and `playing`, `paused`, `time`).
    [[nodiscard]] assets::TextureAtlasFrame* frame() const noexcept;
    [[nodiscard]] std::int32_t frameIndex() const noexcept;
    [[nodiscard]] std::int32_t frameCount() const noexcept;

    // The animation's operations; nothing without one (and `pause`).
    void play(std::int32_t loops = 0);
    void seekAndPlay(std::int32_t frame, std::int32_t loops = 0);
    void seekAndPlayRandom(std::int32_t loops = 0);
    void stop();
    void seekAndStop(std::int32_t frame);
    void seekAndStopRandom();

private:
    friend AnimationPlayerNode;
    static const base::Ref<assets::Animation>& held(const AnimationNode& node) { return node.heldAnimation(); }
    static void adopt(AnimationNode& node, base::Ref<assets::Animation> animation)
    {
        node.adoptAnimation(std::move(animation));
    }
    static base::Ref<assets::Animation> copyOf(const assets::Animation& animation)
    {
        return animation.duplicateAnimation();
    }
    static base::Ref<assets::Animation> fromTable(core::SceneData& data, int index);

    bool _listenerFrame = false;
};

}  // namespace velbric::ui
