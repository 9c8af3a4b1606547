/*
 * Builds an EGL display, a GL ES 2 context and a pixel buffer surface in that order, then makes
 * them current. A step that fails stores a message and ends construction early without throwing,
 * so callers check the outcome before using GL. The destructor goes by which handles were filled
 * in, and so also cleans up after a partial construction.
 */
#include "render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace render {

// The empty initial handles tell the destructor what was never made.
struct OffscreenContext::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

OffscreenContext::OffscreenContext(int width, int height) : _state(std::make_unique<State>())
{
    State& s = *_state;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The entry point belongs to an extension and may be absent. If it is, or it yields no
    // display, the default display is tried next.
    if (getPlatformDisplay != nullptr) {
        s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (s.display == EGL_NO_DISPLAY) {
        s.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    EGLint major = 0, minor = 0;
    if (s.display == EGL_NO_DISPLAY || eglInitialize(s.display, &major, &minor) == EGL_FALSE) {
        _error = "no EGL display";
        return;
    }
    // Must come before eglCreateContext, which makes a context for whichever API is bound.
    eglBindAPI(EGL_OPENGL_ES_API);
    // Names and values in pairs, ended by EGL_NONE; the sizes are minimums. The painter needs the
    // stencil for masks that are not plain rectangles.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is tested as well.
    if (eglChooseConfig(s.display, attributes, &config, 1, &count) == EGL_FALSE || count == 0) {
        _error = "no EGL configuration for GL ES 2 with stencil";
        return;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    s.surface = eglCreatePbufferSurface(s.display, config, surfaceAttributes);
    // One test covers both; if only one was made, the destructor still destroys it.
    if (s.context == EGL_NO_CONTEXT || s.surface == EGL_NO_SURFACE) {
        _error = "EGL context or surface refused";
        return;
    }
    makeCurrent();
    // Needs the context current. A painter created afterwards takes its back buffer's size from
    // this viewport.
    glViewport(0, 0, width, height);
}

OffscreenContext::~OffscreenContext()
{
    State& s = *_state;
    if (s.display != EGL_NO_DISPLAY) {
        // Detached first, because EGL puts off destroying a context or surface while it is
        // current.
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (s.surface != EGL_NO_SURFACE) {
            eglDestroySurface(s.display, s.surface);
        }
        if (s.context != EGL_NO_CONTEXT) {
            eglDestroyContext(s.display, s.context);
        }
    }
}

bool OffscreenContext::ok() const noexcept
{
    return _error.empty();
}

std::string OffscreenContext::renderer() const
{
    // Asks whichever context is current, and GL returns null when there is none.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text != nullptr ? text : "";
}

// Needed again before GL calls once another context has been made current on this thread.
void OffscreenContext::makeCurrent()
{
    eglMakeCurrent(_state->display, _state->surface, _state->surface, _state->context);
}

}  // namespace render
