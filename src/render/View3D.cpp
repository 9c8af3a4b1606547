#include "render/View3D.h"

#include <algorithm>

namespace render {

void Object3D::setPosition(float x, float y, float z)
{
    _x = x;
    _y = y;
    _z = z;
}

void Object3D::setRotation(float x, float y, float z)
{
    _rotationX = x;
    _rotationY = y;
    _rotationZ = z;
}

void Object3D::addChild(base::Ref<Object3D> child)
{
    if (!child || child.get() == this) {
        return;
    }
    if (Object3D* old = child->parent()) {
        old->removeChild(*child);
    }
    child->_parent = base::Weak<Object3D>(this);
    _children.push_back(std::move(child));
}

void Object3D::removeChild(Object3D& child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it != _children.end()) {
        (*it)->_parent.reset();
        _children.erase(it);
    }
}

void Object3D::removeChildren()
{
    for (auto& c : _children) {
        c->_parent.reset();
    }
    _children.clear();
}

void Object3D::render(Painter& /*painter*/) {}

void Object3D::onDispose()
{
    if (Object3D* p = parent()) {
        p->removeChild(*this);
    }
    auto children = std::move(_children);
    for (auto& c : children) {
        c->_parent.reset();
        c->dispose();
    }
    base::Object::onDispose();
}

View3D::View3D() : _scene(base::make<Object3D>()) {}

void View3D::render(Painter& painter)
{
    // Depth first, children after their parent; a scene without geometry draws nothing.
    std::vector<Object3D*>& stack = _stack;
    stack.clear();
    stack.push_back(_scene.get());
    while (!stack.empty()) {
        Object3D* o = stack.back();
        stack.pop_back();
        if (!o->visible()) {
            continue;
        }
        o->render(painter);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

void View3D::onDispose()
{
    _scene->dispose();
    base::Object::onDispose();
}

}  // namespace render
