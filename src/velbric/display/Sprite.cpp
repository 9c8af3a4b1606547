#include "velbric/display/Sprite.h"

namespace velbric::display {

DisplayObject& Sprite::addChildAt(base::Ref<DisplayObject> child, int index)
{
    DisplayObject& added = DisplayContainer::addChildAt(std::move(child), index);
    if (DisplayObjectBase* r = renderObject(&added)) {
        if (base() != nullptr) {
            r->setBase(base());
        }
        if (node() != nullptr && r->node() == nullptr) {
            r->setNode(node());
        }
    }
    return added;
}

base::Ref<DisplayObject> Sprite::removeChildAt(int index, bool dispose)
{
    if (base() != nullptr) {
        if (DisplayObjectBase* r = renderObject(&childAt(index))) {
            r->setBase(nullptr);
        }
    }
    return DisplayContainer::removeChildAt(index, dispose);
}

void Sprite::setBase(DisplayObject* root)
{
    DisplayObjectBase::setBase(root);
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (DisplayObjectBase* r = renderObject(&childAt(i))) {
            r->setBase(root);
        }
    }
}

void Sprite::setNode(core::Node* node)
{
    DisplayObjectBase::setNode(node);
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (DisplayObjectBase* r = renderObject(&childAt(i))) {
            r->setNode(node);
        }
    }
}

void Sprite::onDispose()
{
    DisplayContainer::onDispose();
    forget();
}

}  // namespace velbric::display
