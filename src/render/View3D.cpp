#include "render/View3D.h"

#include <algorithm>

#include "render/Painter.h"

namespace render {

void Object3D::setPosition(float x, float y, float z)
{
    _x = x;
    _y = y;
    _z = z;
    Painter::markChanged();
}

void Object3D::setRotation(float x, float y, float z)
{
    _rotationX = x;
    _rotationY = y;
    _rotationZ = z;
    Painter::markChanged();
}

void Object3D::setScale(float value)
{
    _scale = value;
    Painter::markChanged();
}

void Object3D::setVisible(bool value)
{
    _visible = value;
    Painter::markChanged();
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
    Painter::markChanged();
}

void Object3D::removeChild(Object3D& child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it != _children.end()) {
        (*it)->_parent.reset();
        _children.erase(it);
        Painter::markChanged();
    }
}

void Object3D::removeChildren()
{
    for (auto& c : _children) {
        c->_parent.reset();
    }
    _children.clear();
    Painter::markChanged();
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

void View3D::setBackgroundColor(Color color)
{
    _background = color;
    Painter::markChanged();
}

void View3D::setViewport(Rect rect)
{
    _viewport = rect;
    Painter::markChanged();
}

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

bool View3D::showsGeometry()
{
    std::vector<Object3D*>& stack = _stack;
    stack.assign(1, _scene.get());
    while (!stack.empty()) {
        Object3D* o = stack.back();
        stack.pop_back();
        if (!o->visible()) {
            continue;
        }
        if (o->hasGeometry()) {
            return true;
        }
        for (const auto& child : o->children()) {
            stack.push_back(child.get());
        }
    }
    return false;
}

void View3D::onDispose()
{
    _scene->dispose();
    base::Object::onDispose();
}

}  // namespace render
