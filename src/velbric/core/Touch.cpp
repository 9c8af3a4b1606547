/*
 * Presents a render touch to listeners, reading it afresh through gpu() on every call instead of
 * copying its values. The global positions are converted from stage pixels to design units with
 * one offset and scale shared by all touches, while positions in a node's space start from the raw
 * pixels and are converted by the node.
 */
#include "velbric/core/Touch.h"

#include "base/Error.h"
#include "render/Touch.h"
#include "velbric/core/Node.h"
#include "velbric/display/Sprite.h"

namespace velbric::core {
namespace {

float gOffsetX = 0;
float gOffsetY = 0;
float gScale = 1;

}  // namespace

void Touch::setDesignMapping(float offsetX, float offsetY, float scale)
{
    gOffsetX = offsetX;
    gOffsetY = offsetY;
    // The position getters divide by the scale, so zero or a negative value becomes 1.
    gScale = scale > 0 ? scale : 1;
}

const render::Touch& Touch::gpu() const
{
    // TouchEvent::deliver() sets the pointer and its clear() nulls it, so a touch read after its
    // delivery throws here instead of following a stale pointer.
    if (_gpu == nullptr) {
        throw base::NullReference("Touch", "used outside its delivery");
    }
    return *_gpu;
}

int Touch::id() const
{
    return gpu().id();
}

std::string_view Touch::phase() const
{
    switch (gpu().phase()) {
        case render::TouchPhase::Hover:
            return HOVER;
        case render::TouchPhase::Began:
            return BEGAN;
        case render::TouchPhase::Moved:
            return MOVED;
        case render::TouchPhase::Stationary:
            return STATIONARY;
        case render::TouchPhase::Ended:
            return ENDED;
    }
    return STATIONARY;
}

int Touch::tapCount() const
{
    return gpu().tapCount();
}

double Touch::timestamp() const
{
    return gpu().timestamp();
}

float Touch::pressure() const
{
    return gpu().pressure();
}

float Touch::width() const
{
    return gpu().width();
}

float Touch::height() const
{
    return gpu().height();
}

float Touch::globalX() const
{
    // With an offset of 100 and a scale of 2, stage pixel 500 becomes design unit 200.
    return (gpu().globalX() - gOffsetX) / gScale;
}

float Touch::globalY() const
{
    return (gpu().globalY() - gOffsetY) / gScale;
}

float Touch::previousGlobalX() const
{
    return (gpu().previousGlobalX() - gOffsetX) / gScale;
}

float Touch::previousGlobalY() const
{
    return (gpu().previousGlobalY() - gOffsetY) / gScale;
}

display::Point Touch::location(const Node& space, bool previous) const
{
    const render::Touch& t = gpu();
    // These stay in stage pixels: the design mapping is not applied before the node converts them.
    const display::Point global =
        previous ? display::Point{t.previousGlobalX(), t.previousGlobalY()} : display::Point{t.globalX(), t.globalY()};
    return space.globalToLocal(global);
}

display::Point Touch::getLocation(const Node& space) const
{
    return location(space, false);
}

display::Point Touch::getPreviousLocation(const Node& space) const
{
    return location(space, true);
}

display::Point Touch::getMovement(const Node& space) const
{
    // Both points go through the node's present transform, so the difference is the finger's
    // movement in that node's units, not the movement of the node itself.
    const display::Point now = location(space, false);
    const display::Point before = location(space, true);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const Node& node) const
{
    // A scene answers before the render touch is read, so this holds whatever was hit. Another
    // node without a GPU container counts as not touched.
    if (node.isScene()) {
        return true;
    }
    return node.getGpu() != nullptr && gpu().isTouching(*node.getGpu());
}

}  // namespace velbric::core
