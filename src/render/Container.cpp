/*
 * Keeps an ordered child list and the matching parent link of each child in step, and passes
 * bounds, hit tests, drawing and disposal down to the children. Adding a child first detaches it
 * from its former container, so it has one parent at a time. List order is depth: drawing runs
 * forwards and hit testing backwards. Changes to the list request a redraw, except during
 * disposal.
 */
#include "render/Container.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "render/Painter.h"

namespace render {
namespace {

// The limit itself is allowed: callers pass the last index to reach an existing child, or the
// child count to insert at the end. In an empty container the first form gives -1, so every index
// throws.
void checkIndex(const char* where, int index, int limit)
{
    if (index < 0 || index > limit) {
        throw base::RangeError(where, "Invalid child index", std::to_string(index));
    }
}

}  // namespace

DisplayObject& Container::getChildAt(int index) const
{
    checkIndex("Container.getChildAt()", index, numChildren() - 1);
    return *_children[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject& child) const noexcept
{
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Climbs the parent links from the object, so the cost depends on its depth and not on the size of
// this tree.
bool Container::contains(const DisplayObject* object) const noexcept
{
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

DisplayObject& Container::addChild(base::Ref<DisplayObject> child)
{
    return addChildAt(std::move(child), numChildren());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the container keeps the reference; overrides share the form.
DisplayObject& Container::addChildAt(base::Ref<DisplayObject> child, int index)
{
    checkIndex("Container.addChildAt()", index, numChildren());
    if (!child) {
        throw base::ArgumentError("Container.addChildAt()", "Child is null");
    }
    // Adding an ancestor, or the container itself, would close a loop in the parent links. All
    // checks run before anything is changed.
    if (const auto* asContainer = dynamic_cast<const Container*>(child.get());
        asContainer != nullptr && asContainer->contains(this)) {
        throw base::ArgumentError("Container.addChildAt()", "A container cannot be added to itself");
    }
    if (child->parent() == this) {
        // A child already here just moves. With 3 children, index 3 is valid for insertion but
        // becomes 2, the last place.
        setChildIndex(*child, std::min(index, numChildren() - 1));
        return *child;
    }
    if (Container* old = child->parent()) {
        // The former container's virtual removal runs, so its subclass can follow the loss. The
        // parameter keeps the child alive meanwhile.
        old->removeChildAt(old->getChildIndex(*child), false);
    }
    child->_parent = base::Weak<Container>(this);
    _children.insert(_children.begin() + index, child);
    child->_matrixDirty = true;
    setRequiresRedraw();
    return *child;
}

void Container::removeChild(DisplayObject& child, bool dispose)
{
    const int index = getChildIndex(child);
    if (index >= 0) {
        removeChildAt(index, dispose);
    }
}

base::Ref<DisplayObject> Container::removeChildAt(int index, bool dispose)
{
    checkIndex("Container.removeChildAt()", index, numChildren() - 1);
    // This reference keeps the child alive after the list lets go of it. The parent link is
    // cleared before disposal, so the child is already detached by then.
    base::Ref<DisplayObject> child = _children[static_cast<std::size_t>(index)];
    _children.erase(_children.begin() + index);
    child->_parent.reset();
    setRequiresRedraw();
    if (dispose) {
        child->dispose();
    }
    return child;
}

void Container::removeChildren(bool dispose)
{
    for (int i = numChildren() - 1; i >= 0; --i) {
        // Disposing a child or an overridden removal may shrink the list further. If 5 children
        // drop to 2 at once, indices 3 and 2 are skipped.
        if (i < numChildren()) {
            removeChildAt(i, dispose);
        }
    }
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A, B, C,
// D gives B, C, A, D.
void Container::setChildIndex(DisplayObject& child, int index)
{
    const int from = getChildIndex(child);
    if (from < 0) {
        throw base::ArgumentError("Container.setChildIndex()", "Not a child");
    }
    checkIndex("Container.setChildIndex()", index, numChildren() - 1);
    if (from == index) {
        return;
    }
    base::Ref<DisplayObject> hold = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(hold));
    setRequiresRedraw();
}

void Container::swapChildren(DisplayObject& child1, DisplayObject& child2)
{
    const int i1 = getChildIndex(child1);
    const int i2 = getChildIndex(child2);
    if (i1 < 0 || i2 < 0) {
        throw base::ArgumentError("Container.swapChildren()", "Not a child");
    }
    swapChildrenAt(i1, i2);
}

void Container::swapChildrenAt(int index1, int index2)
{
    checkIndex("Container.swapChildrenAt()", index1, numChildren() - 1);
    checkIndex("Container.swapChildrenAt()", index2, numChildren() - 1);
    std::swap(_children[static_cast<std::size_t>(index1)], _children[static_cast<std::size_t>(index2)]);
    setRequiresRedraw();
}

Rect Container::getBounds(const DisplayObject* targetSpace) const
{
    Rect result;
    bool any = false;
    for (const auto& child : _children) {
        const Rect r = child->getBounds(targetSpace);
        // The first child seeds the union, so the default rectangle's origin does not stretch it.
        // Boxes (0, 0, 10, 10) and (20, 5, 10, 10) then give (0, 0, 30, 15).
        if (!any) {
            result = r;
            any = true;
        } else {
            const float l = std::min(result.x, r.x);
            const float t = std::min(result.y, r.y);
            result = {l, t, std::max(result.right(), r.right()) - l, std::max(result.bottom(), r.bottom()) - t};
        }
    }
    if (!any) {
        return DisplayObject::getBounds(targetSpace);
    }
    return result;
}

DisplayObject* Container::hitTest(Point local)
{
    if (!visible() || !touchable() || !hitTestMask(local)) {
        return nullptr;
    }
    // The topmost child is asked first, and the first hit wins. The point is taken into each
    // child's own space by the inverse of its matrix. The container never returns itself.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject& child = *_children[static_cast<std::size_t>(i)];
        if (child.isMask()) {
            continue;
        }
        const Point p = child.transformationMatrix().inverted().transformPoint(local);
        if (DisplayObject* hit = child.hitTest(p)) {
            return hit;
        }
    }
    return nullptr;
}

void Container::render(Painter& painter)
{
    // Index loop: a child's render must not change the list, but stays safe if it does.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        painter.drawObject(*_children[i]);
    }
}

// Each child leaves the list before it is disposed, and the loop tests the list afresh, so changes
// made during disposal do no harm. Overrides of the removal method are not called here.
void Container::onDispose()
{
    while (!_children.empty()) {
        base::Ref<DisplayObject> child = _children.back();
        _children.pop_back();
        child->_parent.reset();
        child->dispose();
    }
    DisplayObject::onDispose();
}

}  // namespace render
