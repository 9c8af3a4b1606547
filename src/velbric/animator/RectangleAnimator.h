#pragma once

#include "velbric/animator/Animator.h"
#include "velbric/core/NodeClipping.h"

namespace velbric::animator {

/// The animator of a rectangle's position and size: `x`, `y`, `width` and `height`, the sizes
/// held at 0 or more. The engine uses it for a node's clipping rectangle, which makes it on first
/// use and stops it when the node is disposed.
class RectangleAnimator : public Animator {
public:
    template <tween::Target T>
    explicit RectangleAnimator(T* rectangle) : Animator(rectangle)
    {
        addProperties();
    }
    template <tween::Target T>
    explicit RectangleAnimator(const base::Ref<T>& rectangle) : RectangleAnimator(rectangle.get())
    {
    }

    [[nodiscard]] Property& x() const noexcept { return *_x; }
    [[nodiscard]] Property& y() const noexcept { return *_y; }
    [[nodiscard]] Property& width() const noexcept { return *_width; }
    [[nodiscard]] Property& height() const noexcept { return *_height; }

private:
    void addProperties();

    Property* _x = nullptr;
    Property* _y = nullptr;
    Property* _width = nullptr;
    Property* _height = nullptr;
};

namespace detail {
/// Makes a clipping rectangle's animator on first use of `NodeClipping::animator()`.
base::Ref<base::Object> makeClippingAnimator(core::NodeClipping& clipping);
inline const bool kClippingAnimatorFactory = (core::NodeClipping::setAnimatorFactory(&makeClippingAnimator), true);
}  // namespace detail

}  // namespace velbric::animator
