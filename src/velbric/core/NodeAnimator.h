#pragma once

#include <vector>

#include "tween/Path.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/Node.h"

namespace velbric::core {

/// The animator of one node's standard attributes: `x`, `y`, `rotation` (degrees, wrapped into
/// [0, 360)), `scaleX`, `scaleY`, `alpha` (held in [0, 1]), `visible`, `touchable`, `lit` (once a
/// blink keys it), and `color`
/// for nodes that have a colour that is not 0 when the animator is made. Every node makes one on
/// first use of its `animator` and owns it; callers may make more for the same node. Besides
/// keying the properties directly, it offers fades, blinks, moves at a speed, holds and scales,
/// each chaining and none playing: the caller calls `play`.
///
///     node->animator()->nomove(0.5).moveTo(node->x() - 100, node->y(), 50).play();
class NodeAnimator : public animator::Animator {
public:
    template <tween::Target T>
    explicit NodeAnimator(T* node) : Animator(node)
    {
        addProperties(*node, node->attributes());
    }
    template <tween::Target T>
    explicit NodeAnimator(const base::Ref<T>& node) : NodeAnimator(node.get())
    {
    }

    [[nodiscard]] animator::Property& x() const noexcept { return *_x; }
    [[nodiscard]] animator::Property& y() const noexcept { return *_y; }
    [[nodiscard]] animator::Property& rotation() const noexcept { return *_rotation; }
    [[nodiscard]] animator::Property& scaleX() const noexcept { return *_scaleX; }
    [[nodiscard]] animator::Property& scaleY() const noexcept { return *_scaleY; }
    [[nodiscard]] animator::Property& alpha() const noexcept { return *_alpha; }
    [[nodiscard]] animator::Property& visible() const noexcept { return *_visible; }
    [[nodiscard]] animator::Property& touchable() const noexcept { return *_touchable; }
    /// None until a blink keys it.
    [[nodiscard]] animator::Property* lit() const noexcept { return _lit; }
    /// None for a node without a colour (or with colour 0 when the animator was made).
    [[nodiscard]] animator::Property* color() const noexcept { return _color; }

    /// Alpha 0 at `time`, rising in a straight line to 1 by `time + duration`.
    NodeAnimator& fadeIn(double time, double duration);
    /// Alpha 1 at `time`, falling in a straight line to 0 by `time + duration`.
    NodeAnimator& fadeOut(double time, double duration);
    /// `count` times hidden for `invisibleTime`, then shown for `visibleTime`, from `time`. The
    /// node is made visible at `time` and its dark phases only stop it being drawn, so that it
    /// takes touches throughout; a blink stopped part-way leaves it lit.
    NodeAnimator& blink(double time, double visibleTime, double invisibleTime, int count);
    /// The same with alpha jumping between 0 and 1.
    NodeAnimator& blinkAlpha(double time, double visibleTime, double invisibleTime, int count);
    /// From the end of the keys already there, a straight move to (x, y) at `v` units a second.
    NodeAnimator& moveTo(double x, double y, double v, std::int32_t interpolation = animator::Keyframe::LINEAR);
    /// `moveTo` each point in turn.
    NodeAnimator& move(const std::vector<tween::Point>& points, double speed,
                       std::int32_t interpolation = animator::Keyframe::LINEAR);
    /// Holds the position still for `duration` seconds after the keys already there.
    NodeAnimator& nomove(double duration);
    /// Both scales to `scale` in `duration` seconds after the keys already there.
    NodeAnimator& scale(double scale, double duration, std::int32_t interpolation = animator::Keyframe::SMOOTH);

    /// Stops as every animator does; a blink stopped part-way draws its node again.
    void stop(bool reset = false) override;

private:
    void addProperties(const base::Object& node, const tween::Attributes& table);
    double syncPosition();

    animator::Property* _x = nullptr;
    animator::Property* _y = nullptr;
    animator::Property* _rotation = nullptr;
    animator::Property* _scaleX = nullptr;
    animator::Property* _scaleY = nullptr;
    animator::Property* _alpha = nullptr;
    animator::Property* _visible = nullptr;
    animator::Property* _touchable = nullptr;
    animator::Property* _color = nullptr;
    animator::Property* _lit = nullptr;  // Made by the first blink: most animators never key it.
};

namespace detail {
/// Makes a node's own animator on first use of `Node::animator()`.
base::Ref<base::Object> makeNodeAnimator(Node& node);
/// Installed wherever a node's animator can be reached: any code that calls `animator()` sees
/// this header for the animator's type.
inline const bool kNodeAnimatorFactory = (Node::setAnimatorFactory(&makeNodeAnimator), true);
}  // namespace detail

}  // namespace velbric::core
