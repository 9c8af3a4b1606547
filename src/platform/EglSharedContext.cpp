/*
 * Makes a second EGL context that shares textures with the current one, for use on another thread
 * without a surface. `shareCurrent` runs where the first context is current; `makeCurrent` and
 * `release` then act on whichever thread calls them. Destruction ends the context but leaves the
 * display open, as the first context still uses it.
 */
#include "platform/EglSharedContext.h"

#include <EGL/egl.h>

#include <array>

namespace platform {

std::unique_ptr<SharedContext> EglSharedContext::shareCurrent()
{
    const EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) {
        return nullptr;
    }
    const EGLDisplay display = eglGetCurrentDisplay();
    EGLint id = 0;
    EGLint version = 2;
    eglQueryContext(display, current, EGL_CONFIG_ID, &id);
    eglQueryContext(display, current, EGL_CONTEXT_CLIENT_VERSION, &version);
    // Given a config id, EGL ignores the other criteria, so this finds exactly the current
    // context's config.
    const std::array<EGLint, 3> wanted{EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, wanted.data(), &config, 1, &count) == EGL_FALSE || count == 0) {
        return nullptr;
    }
    const std::array<EGLint, 3> attributes{EGL_CONTEXT_CLIENT_VERSION, version, EGL_NONE};
    const EGLContext shared = eglCreateContext(display, config, current, attributes.data());
    return shared != EGL_NO_CONTEXT ? std::make_unique<EglSharedContext>(display, shared) : nullptr;
}

EglSharedContext::~EglSharedContext()
{
    eglDestroyContext(_display, _context);
}

bool EglSharedContext::makeCurrent()
{
    // The bound API is per-thread state in EGL, so it is set on the thread that takes the context.
    eglBindAPI(EGL_OPENGL_ES_API);
    return eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
}

void EglSharedContext::release() noexcept
{
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace platform
