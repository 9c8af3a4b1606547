#pragma once

#include <vector>

#include "render/DisplayObject.h"

namespace render {

/// A display object that holds an ordered list of children, drawn from the first to the last (the
/// last on top). It owns them: disposing the container disposes them. Every insertion goes through
/// `addChildAt` and every removal through `removeChildAt`, so subclasses can follow both.
class Container : public DisplayObject {
public:
    [[nodiscard]] int numChildren() const noexcept { return static_cast<int>(_children.size()); }
    [[nodiscard]] const std::vector<base::Ref<DisplayObject>>& children() const noexcept { return _children; }
    /// The child at an index from 0 to `numChildren() - 1`; throws `RangeError` outside.
    [[nodiscard]] DisplayObject& getChildAt(int index) const;
    /// The child's index, or -1 when it is not a child.
    [[nodiscard]] int getChildIndex(const DisplayObject& child) const noexcept;
    /// Whether `object` is this container or lies anywhere inside it.
    [[nodiscard]] bool contains(const DisplayObject* object) const noexcept;

    /// Appends a child; returns it.
    DisplayObject& addChild(base::Ref<DisplayObject> child);
    /// Inserts a child at an index from 0 to `numChildren()`; a child of another container moves
    /// here. Returns the child.
    virtual DisplayObject& addChildAt(base::Ref<DisplayObject> child, int index);
    /// Removes a child (nothing when it is not one), disposing it when asked.
    void removeChild(DisplayObject& child, bool dispose = false);
    /// Removes the child at an index, disposing it when asked. Returns it (still alive until the
    /// release pool drains).
    virtual base::Ref<DisplayObject> removeChildAt(int index, bool dispose = false);
    /// Removes every child from the last to the first.
    void removeChildren(bool dispose = false);
    /// Moves a child to an index from 0 to `numChildren() - 1`.
    void setChildIndex(DisplayObject& child, int index);
    void swapChildren(DisplayObject& child1, DisplayObject& child2);
    void swapChildrenAt(int index1, int index2);

    [[nodiscard]] Rect getBounds(const DisplayObject* targetSpace) const override;
    [[nodiscard]] DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    std::vector<base::Ref<DisplayObject>> _children;
};

}  // namespace render
