#pragma once

#include "base/Ref.h"
#include "tween/Attribute.h"
#include "velbric/display/Geometry.h"

namespace velbric::animator {
class RectangleAnimator;
}

namespace velbric::core {

class Node;

/// The clipping rectangle of a node, in the node's own space: a mask on the GPU path (only when
/// both sides are positive once the node is on stage), a scroll rectangle on the native path.
/// Made on first access to `Node::clipping()`; the node owns it.
class NodeClipping : public base::Object, public tween::Animatable {
public:
    explicit NodeClipping(Node* node, float x = 0, float y = 0, float width = 0, float height = 0);

    [[nodiscard]] Node* node() const { return _node.peek(); }
    [[nodiscard]] float x() const { return _rect.x; }
    void setX(float v);
    [[nodiscard]] float y() const { return _rect.y; }
    void setY(float v);
    [[nodiscard]] float width() const { return _rect.width; }
    void setWidth(float v);
    [[nodiscard]] float height() const { return _rect.height; }
    void setHeight(float v);
    void setTo(float x, float y, float width, float height);
    void setToRectangle(const display::Rectangle& r) { setTo(r.x, r.y, r.width, r.height); }
    [[nodiscard]] const display::Rectangle& rectangle() const { return _rect; }
    /// x, y, width and height, for tweens and the rectangle animator.
    [[nodiscard]] const tween::Attributes& attributes() const override;

    /// The rectangle animator of this clipping, made on first use by its factory.
    template <class A = animator::RectangleAnimator>
    A& animator()
    {
        return static_cast<A&>(animatorObject());
    }
    [[nodiscard]] bool hasAnimator() const { return _animator != nullptr; }
    using AnimatorFactory = base::Ref<base::Object> (*)(NodeClipping& clipping);
    static void setAnimatorFactory(AnimatorFactory factory);
    /// Stops the rectangle animator, if any (the node's dispose does).
    void stopAnimator();

protected:
    /// The node drops its clipping and both containers lose their clip. The animator goes on.
    void onDispose() override;

private:
    base::Object& animatorObject();
    void apply();

    base::Weak<Node> _node;
    display::Rectangle _rect;
    base::Ref<base::Object> _animator;
};

}  // namespace velbric::core
