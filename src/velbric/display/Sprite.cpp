/*
 * Keeps the root and node of a display tree in step as children come and go. Both values travel
 * downwards: setting one here sets it on each engine child, and a child that is itself a Sprite
 * passes it on. Plain render objects, for which renderObject gives null, are left out.
 */
#include "velbric/display/Sprite.h"

#include "render/Mesh.h"

namespace velbric::display {
namespace {

base::Ref<render::DisplayObject> clipShape(const Rectangle& r)
{
    auto quad = base::make<render::Quad>(r.width, r.height);
    quad->setPosition(r.x, r.y);
    return quad;
}

}  // namespace

render::DisplayObject& Sprite::addChildAt(base::Ref<render::DisplayObject> child, int index)
{
    render::DisplayObject& added = Container::addChildAt(std::move(child), index);
    if (DisplayObjectBase* r = renderObject(&added)) {
        // A container without a root yet leaves the child's alone; a later setBase reaches it
        // then.
        if (base() != nullptr) {
            r->setBase(base());
        }
        // A node the child already has wins here, whereas setNode below replaces it.
        if (node() != nullptr && r->node() == nullptr) {
            r->setNode(node());
        }
    }
    return added;
}

base::Ref<render::DisplayObject> Sprite::removeChildAt(int index, bool dispose)
{
    if (base() != nullptr) {
        // The root is cleared before the removal, while the index still finds the child and it has
        // not been disposed. Its node is left as it is.
        if (DisplayObjectBase* r = renderObject(&getChildAt(index))) {
            r->setBase(nullptr);
        }
    }
    return Container::removeChildAt(index, dispose);
}

render::DisplayObject* Sprite::root() const
{
    render::DisplayObject* stored = base();
    return stored != nullptr ? stored : Container::root();
}

void Sprite::setBase(render::DisplayObject* root)
{
    DisplayObjectBase::setBase(root);
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (DisplayObjectBase* r = renderObject(&getChildAt(i))) {
            r->setBase(root);
        }
    }
}

void Sprite::setNode(core::Node* node)
{
    DisplayObjectBase::setNode(node);
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (DisplayObjectBase* r = renderObject(&getChildAt(i))) {
            r->setNode(node);
        }
    }
}

void Sprite::setClip(std::optional<Rectangle> rect)
{
    _clip = rect;
    // A mask outside the tree is placed in this object's space.
    setMask(rect ? clipShape(*rect) : nullptr);
}

// With a rectangle at (30, 40), the pivot brings content point (30, 40) to the container's origin,
// and the mask, placed at the same point in content space, moves with it. This uses the same mask
// as setClip, so the later call decides it.
void Sprite::setScrollRect(std::optional<Rectangle> rect)
{
    _scrollRect = rect;
    if (rect) {
        setPivot(rect->x, rect->y);
        setMask(clipShape(*rect));
    } else {
        setPivot(0, 0);
        setMask(nullptr);
    }
}

void Sprite::onDispose()
{
    Container::onDispose();
    forget();
}

}  // namespace velbric::display
