/*
 * Keeps an ordered list of owned children, where list order is drawing order, and each child's
 * weak link back to its container. Insertions and removals update the list and the link together,
 * so a child sits in one container at a time. Removal by object or of all children goes through
 * the virtual `removeChildAt`, so an override sees those too; disposal of the container clears the
 * list directly.
 */
#include "velbric/display/DisplayContainer.h"

#include <algorithm>

#include "base/Error.h"

namespace velbric::display {

DisplayObject& DisplayContainer::childAt(int index) const
{
    return *base::at(_children, static_cast<std::size_t>(index), "DisplayContainer.childAt()");
}

int DisplayContainer::childIndex(const DisplayObject& child) const
{
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DisplayObject& DisplayContainer::addChildAt(base::Ref<DisplayObject> child, int index)
{
    if (!child) {
        throw base::ArgumentError("DisplayContainer.addChildAt()", "child is none");
    }
    // A child already here is only reordered. `addChild` passes the child count, say 3, which is
    // one past the last position once the child is taken out, so it is clamped to 2 and the child
    // moves to the front.
    if (child->parent() == this) {
        setChildIndex(*child, std::min(index, numChildren() - 1));
        return *child;
    }
    // Checked before the child leaves its old container, so a bad index leaves both containers as
    // they were.
    if (index < 0 || index > numChildren()) {
        throw base::RangeError("DisplayContainer.addChildAt()", "invalid child index", std::to_string(index));
    }
    if (DisplayContainer* old = child->parent()) {
        old->removeChild(*child);
    }
    child->_parent = this;
    _children.insert(_children.begin() + index, child);
    return *child;
}

base::Ref<DisplayObject> DisplayContainer::removeChildAt(int index, bool dispose)
{
    // This reference keeps the child alive once the list has let go of it.
    base::Ref<DisplayObject> child =
        base::at(_children, static_cast<std::size_t>(index), "DisplayContainer.removeChildAt()");
    _children.erase(_children.begin() + index);
    // Unlinked before disposal, so that the child's own `onDispose` finds no container to remove
    // itself from.
    child->_parent.reset();
    if (dispose) {
        child->dispose();
    }
    return child;
}

base::Ref<DisplayObject> DisplayContainer::removeChild(DisplayObject& child, bool dispose)
{
    const int index = childIndex(child);
    if (index < 0) {
        return {};
    }
    return removeChildAt(index, dispose);
}

void DisplayContainer::removeChildren(bool dispose)
{
    while (!_children.empty()) {
        removeChildAt(numChildren() - 1, dispose);
    }
}

// `index` is the position after the move: in A B C D, moving A to 2 gives B C A D.
void DisplayContainer::setChildIndex(DisplayObject& child, int index)
{
    const int from = childIndex(child);
    if (from < 0 || index < 0 || index >= numChildren()) {
        throw base::RangeError("DisplayContainer.setChildIndex()", "invalid child index", std::to_string(index));
    }
    base::Ref<DisplayObject> hold = _children[from];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, hold);
}

void DisplayContainer::swapChildrenAt(int index1, int index2)
{
    std::swap(base::at(_children, static_cast<std::size_t>(index1), "DisplayContainer.swapChildrenAt()"),
              base::at(_children, static_cast<std::size_t>(index2), "DisplayContainer.swapChildrenAt()"));
}

// Searches from the last child, drawn on top, to the first. The container never returns itself, so
// a point that hits no child falls through to whatever lies behind.
DisplayObject* DisplayContainer::hitTest(Point local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (mask() && !mask()->contains(local.x, local.y)) {
        return nullptr;
    }
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject& child = *_children[static_cast<std::size_t>(i)];
        // Takes the point into the child's space: for an unrotated child at x 100 with scale 2,
        // 120 becomes (120 - 100) / 2 = 10.
        const Point p = child.localMatrix().inverted().apply(local);
        if (DisplayObject* hit = child.hitTest(p)) {
            return hit;
        }
    }
    return nullptr;
}

Rectangle DisplayContainer::localBounds() const
{
    bool any = false;
    Rectangle all;
    for (const auto& child : _children) {
        const Rectangle r = child->localMatrix().apply(child->localBounds());
        // The first child's rectangle starts the union, so the default rectangle at the origin
        // plays no part in it.
        all = any ? all.united(r) : r;
        any = true;
    }
    return all;
}

// Each child is unlinked before it is disposed; otherwise its `onDispose` would erase it from the
// list during this walk and invalidate the iterators.
void DisplayContainer::onDispose()
{
    // Releasing a container releases everything still in it.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        (*it)->_parent.reset();
        (*it)->dispose();
    }
    _children.clear();
    DisplayObject::onDispose();
}

}  // namespace velbric::display
