/*
 * Runs the context's frames: either the back buffer is cleared and the listeners notified, or, on
 * demand, they are only notified and the frame counts if `beginDraw` was called meanwhile.
 */
#include "platform/Runtime.h"

#include <GLES2/gl2.h>

#include "platform/DriverScenes.h"

namespace platform {

void ContextProxy::configureBackBuffer(int width, int height)
{
    _width = width;
    _height = height;
}

void ContextProxy::beginDraw(bool clears)
{
    _drawn = true;
    if (!ready()) {
        return;
    }
    // Each dimension not configured, or not positive, falls back to the display's own.
    const int w = _width > 0 ? _width : _display.width();
    const int h = _height > 0 ? _height : _display.height();
    DriverScenes::bindFramebuffer(0);
    glViewport(0, 0, w, h);
    if (!clears) {
        return;
    }
    glClearColor(static_cast<float>((_color >> 16U) & 0xFFU) / 255.0F,
                 static_cast<float>((_color >> 8U) & 0xFFU) / 255.0F, static_cast<float>(_color & 0xFFU) / 255.0F,
                 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool ContextProxy::frame()
{
    if (!ready()) {
        return false;  // Nothing draws before the context exists.
    }
    if (!_onDemand) {
        beginDraw();
        _frames.emit();
        return true;
    }
    // Reset first, so that a drawing begun before this frame does not make it one to show.
    _drawn = false;
    _frames.emit();
    return _drawn;
}

}  // namespace platform
