/*
 * Keeps the size and background colour of the display tree's root, asks for a redraw when either
 * is set, and takes touches that its children leave.
 */
#include "render/Stage.h"

namespace render {

Stage::Stage(int width, int height) : _width(width), _height(height) {}

void Stage::setSize(int width, int height)
{
    _width = width;
    _height = height;
    setRequiresRedraw();
}

void Stage::setColor(Color color)
{
    // Drops bits above the RGB part: 0xFF112233 is kept as 0x112233.
    _color = color & 0xFFFFFF;
    setRequiresRedraw();
}

DisplayObject* Stage::root() const
{
    return const_cast<Stage*>(this);
}

DisplayObject* Stage::hitTest(Point local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (DisplayObject* hit = Container::hitTest(local)) {
        return hit;
    }
    // The right and bottom edges lie outside: at width 100, x = 99.5 hits and 100 misses.
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x < static_cast<float>(_width) && local.y < static_cast<float>(_height);
    return inside ? this : nullptr;
}

}  // namespace render
