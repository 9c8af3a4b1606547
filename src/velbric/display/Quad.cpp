/*
 * Passes size and colour straight to the render quad, and prefers a stored root to the render
 * class's own lookup.
 */
#include "velbric/display/Quad.h"

namespace velbric::display {

Quad::Quad(float width, float height, render::Color color) : render::Quad(width, height, color) {}

render::DisplayObject* Quad::root() const
{
    render::DisplayObject* stored = base();
    return stored != nullptr ? stored : render::Quad::root();
}

void Quad::onDispose()
{
    render::Quad::onDispose();
    forget();
}

}  // namespace velbric::display
