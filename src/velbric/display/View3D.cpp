/*
 * Holds the 3D scene's children by reference and finds them by identity, not by value.
 */
#include "velbric/display/View3D.h"

#include <algorithm>

namespace velbric::display {

void Container3D::removeChild(const base::Object& child)
{
    // addChild does not look for duplicates, so this drops every entry for the object; an absent
    // one changes nothing.
    std::erase_if(_children, [&](const base::Ref<base::Object>& c) { return c.get() == &child; });
}

bool Container3D::contains(const base::Object& child) const
{
    return std::any_of(_children.begin(), _children.end(),
                       [&](const base::Ref<base::Object>& c) { return c.get() == &child; });
}

View3D::View3D() : _scene(base::make<Container3D>()) {}

void View3D::setSize(int width, int height)
{
    _width = width;
    _height = height;
}

}  // namespace velbric::display
