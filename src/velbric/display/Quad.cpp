#include "velbric/display/Quad.h"

namespace velbric::display {

Quad::Quad(float width, float height, std::uint32_t color) : _width(width), _height(height), _color(color & 0xFFFFFFu)
{
}

void Quad::setSize(float width, float height)
{
    _width = width;
    _height = height;
}

void Quad::onDispose()
{
    DisplayObject::onDispose();
    forget();
}

}  // namespace velbric::display
