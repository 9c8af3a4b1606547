/*
 * Registers the four number properties of a rectangle and builds the animator for a clipping
 * rectangle.
 */
#include "velbric/animator/RectangleAnimator.h"

namespace velbric::animator {

void RectangleAnimator::addProperties()
{
    _x = &addProperty("x");
    _y = &addProperty("y");
    // The minimum of 0 makes `Property::store` clamp a curve that dips below it.
    _width = &addProperty("width", Property::NUMBER, 0);
    _height = &addProperty("height", Property::NUMBER, 0);
}

base::Ref<base::Object> detail::makeClippingAnimator(core::NodeClipping& clipping)
{
    return base::make<RectangleAnimator>(&clipping);
}

}  // namespace velbric::animator
