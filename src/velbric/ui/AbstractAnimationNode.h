#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AbstractImageNode.h"

namespace velbric::ui {

/// An image node that shows the current frame of the one frame animation it holds, with the
/// node's align, colour and smoothing, and lets a touch count only where the frame's mask is set.
/// The animation draws its later frames itself into the node's picture. Owned by its group.
class AbstractAnimationNode : public AbstractImageNode {
public:
    [[nodiscard]] assets::Animation* animation() const noexcept { return _animation.get(); }

protected:
    /// Keeps the animation without linking it to the node or starting it.
    explicit AbstractAnimationNode(base::Ref<assets::Animation> animation = nullptr);

    /// Stops (if asked), unlinks and detaches the old animation, links and detaches the new one,
    /// starts it from frame 0 if asked, and repaints.
    void setAnimation(base::Ref<assets::Animation> animation, bool stopOld = true, bool playNew = true,
                      std::int32_t playNewLoops = 0);
    [[nodiscard]] const base::Ref<assets::Animation>& heldAnimation() const noexcept { return _animation; }
    /// Holds an animation as read or duplicated, linked to the node, without any other step.
    void adoptAnimation(base::Ref<assets::Animation> animation);

    void render() override;
    bool customHitTest(const display::Rectangle& bounds, const display::Point& point, int touchMargin) override;
    void disposeGpu() override;
    void disposeNative() override;

private:
    base::Ref<assets::Animation> _animation;
};

/// Whether a touch at `point` hits the frame shown within `bounds`: only on set mask cells when
/// the frame's region has a mask, else always.
bool frameHitTest(const assets::TextureAtlasFrame* frame, const display::Rectangle& bounds,
                  const display::Point& point);

}  // namespace velbric::ui
