/*
 * Places objects relative to their containers and derives the rest by walking the weak parent
 * links: the root, matrices between any two objects of a tree, point conversion and containment.
 * It also keeps the touch handlers, whose list may change while an event is being handed out.
 * Removed handlers are therefore emptied first and erased at the end of a dispatch.
 */
#include "velbric/display/DisplayObject.h"

#include <cmath>

#include "velbric/display/DisplayContainer.h"

namespace velbric::display {

DisplayObject* DisplayObject::root() const
{
    const DisplayObject* top = this;
    while (DisplayObject* p = top->parentObject()) {
        top = p;
    }
    return const_cast<DisplayObject*>(top);
}

DisplayObject* DisplayObject::parentObject() const
{
    return _parent.peek();
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (DisplayContainer* p = parent()) {
        p->removeChild(*this, dispose);
    } else if (dispose) {
        // An object in no container is still disposed when asked.
        this->dispose();
    }
}

Matrix DisplayObject::localMatrix() const
{
    const float cosR = std::cos(_rotation);
    const float sinR = std::sin(_rotation);
    // Scale applies first, then rotation, then position: with scale 2, a quarter turn and position
    // (10, 0), the point (1, 0) lands on (10, 2).
    return {cosR * _scaleX, sinR * _scaleX, -sinR * _scaleY, cosR * _scaleY, _x, _y};
}

Matrix DisplayObject::transformationMatrix(const DisplayObject* target) const
{
    Matrix toRoot;
    // A target that is this object or one of its ancestors ends the walk early. Otherwise the walk
    // takes in the topmost object's own matrix as well, which the inverse of the target's path
    // cancels out within one tree.
    for (const DisplayObject* o = this; o != nullptr; o = o->parentObject()) {
        if (o == target) {
            return toRoot;
        }
        toRoot = toRoot.followedBy(o->localMatrix());
    }
    if (target == nullptr) {
        return toRoot;
    }
    // Through the common root: this -> root, then root -> target.
    Matrix targetToRoot = target->transformationMatrix(nullptr);
    return toRoot.followedBy(targetToRoot.inverted());
}

Rectangle DisplayObject::bounds(const DisplayObject* target) const
{
    return transformationMatrix(target).apply(localBounds());
}

Point DisplayObject::localToGlobal(Point local) const
{
    return transformationMatrix(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const
{
    return transformationMatrix(nullptr).inverted().apply(global);
}

DisplayObject* DisplayObject::hitTest(Point local)
{
    if (!_visible || !_touchable) {
        return nullptr;
    }
    if (_mask && !_mask->contains(local.x, local.y)) {
        return nullptr;
    }
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::addTouchHandler(const base::Object* owner, TouchHandler handler)
{
    for (Handler& h : _handlers) {
        if (h.owner.peek() == owner) {
            // A second handler for the same owner replaces the first and keeps its place in the
            // calling order.
            h.fn = std::move(handler);
            return;
        }
    }
    _handlers.push_back({owner, std::move(handler)});
}

void DisplayObject::removeTouchHandler(const base::Object* owner)
{
    for (Handler& h : _handlers) {
        if (h.owner.peek() == owner) {
            h.fn = nullptr;  // Cleared in place: a dispatch may be walking the list.
        }
    }
}

bool DisplayObject::hasTouchHandler(const base::Object* owner) const
{
    for (const Handler& h : _handlers) {
        if (h.fn && h.owner.peek() == owner) {
            return true;
        }
    }
    return false;
}

void DisplayObject::dispatchTouch(const DisplayTouchEvent& event)
{
    // Handlers may add or remove handlers; walk by index over what was there at the start.
    const std::size_t count = _handlers.size();
    // The starting count leaves handlers appended during the dispatch for the next event; the size
    // check ends the loop if a handler disposes this object, which clears the list.
    for (std::size_t i = 0; i < count && i < _handlers.size(); ++i) {
        if (!_handlers[i].fn || _handlers[i].owner.peek() == nullptr) {
            continue;
        }
        // Called through a copy, since a handler that adds another may make the vector reallocate
        // and destroy the function being run.
        TouchHandler fn = _handlers[i].fn;
        // Keeps the owner alive until its handler returns.
        base::Ref<const base::Object> hold(_handlers[i].owner.peek());
        fn(event);
    }
    std::erase_if(_handlers, [](const Handler& h) { return !h.fn || !h.owner.alive(); });
}

bool DisplayObject::isInside(const DisplayObject* other) const
{
    // An object counts as inside itself, and passing none gives false.
    for (const DisplayObject* o = this; o != nullptr; o = o->parentObject()) {
        if (o == other) {
            return true;
        }
    }
    return false;
}

void DisplayObject::onDispose()
{
    _handlers.clear();
    // Passes false because disposal is already under way; this only takes the object out of its
    // container's list.
    removeFromParent(false);
}

}  // namespace velbric::display
