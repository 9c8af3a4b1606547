/*
 * Tracks which GPU instance is current through one file-wide pointer: the constructor and each
 * `advanceTime` claim it, and `current()` reads it.
 */
#include "velbric/core/GpuWrapper.h"

namespace velbric::core {
namespace {

GpuWrapper* gCurrent = nullptr;

}  // namespace

GpuWrapper::GpuWrapper(platform::Runtime& runtime, Viewport::Rect viewPort)
    : _runtime(runtime), _viewPort(viewPort), _stageWidth(viewPort.width), _stageHeight(viewPort.height)
{
    gCurrent = this;
}

GpuWrapper::~GpuWrapper()
{
    // With A made before B, destroying A leaves B current.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

GpuWrapper* GpuWrapper::current() noexcept
{
    return gCurrent;
}

void GpuWrapper::setStageSize(int width, int height)
{
    _stageWidth = width;
    _stageHeight = height;
}

void GpuWrapper::advanceTime(double /*seconds*/)
{
    gCurrent = this;
}

}  // namespace velbric::core
