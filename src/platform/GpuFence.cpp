/*
 * Places a marker in the current context's commands and lets another thread wait for it or poll
 * it. GL sync objects are tried first, and EGL's fence extension serves where the context has
 * none. The choice made at placing is kept in the display pointer: null means a GL sync, anything
 * else an EGL one, and waiting, polling and deletion all branch on it.
 */
#include "platform/GpuFence.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace platform {
namespace {

struct EglCalls {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
};

const EglCalls& eglCalls()
{
    static const EglCalls found = [] {
        EglCalls c;
        c.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        c.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        c.wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        // All or nothing: one missing function clears all three, so a test of `create` alone
        // answers for the whole set.
        if (c.create == nullptr || c.destroy == nullptr || c.wait == nullptr) {
            c = {};
        }
        return c;
    }();
    return found;
}

/// Whether `name` is one of the space-separated words of `list`.
bool listed(const char* list, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* at = list != nullptr ? std::strstr(list, name) : nullptr; at != nullptr;
         at = std::strstr(at + 1, name)) {
        // A hit counts only as a whole word: "EGL_KHR_fence_sync" found inside
        // "EGL_KHR_fence_sync2" is followed by '2', so the search goes on one character later.
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

/// Whether the current context is GL ES 3 or later, whose sync objects are shared with the
/// contexts sharing its objects, whatever made it (EGL or GLX).
bool glSyncs()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    constexpr const char* kPrefix = "OpenGL ES ";
    if (version == nullptr || std::strncmp(version, kPrefix, std::strlen(kPrefix)) != 0) {
        return false;
    }
    // Only the first digit after the prefix is read: "OpenGL ES 3.2" gives '3' and passes, "OpenGL
    // ES 2.0" gives '2' and does not.
    return version[std::strlen(kPrefix)] >= '3' && version[std::strlen(kPrefix)] <= '9';
}

bool eglFences()
{
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY || eglGetCurrentContext() == EGL_NO_CONTEXT || eglCalls().create == nullptr) {
        return false;
    }
    return listed(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync");
}

}  // namespace

bool GpuFence::available()
{
    return glSyncs() || eglFences();
}

std::unique_ptr<GpuFence> GpuFence::place()
{
    if (glSyncs()) {
        GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return sync != nullptr ? std::unique_ptr<GpuFence>(new GpuFence(nullptr, sync)) : nullptr;
    }
    if (!eglFences()) {
        return nullptr;
    }
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSyncKHR sync = eglCalls().create(display, EGL_SYNC_FENCE_KHR, nullptr);
    return sync != EGL_NO_SYNC_KHR ? std::unique_ptr<GpuFence>(new GpuFence(display, sync)) : nullptr;
}

GpuFence::~GpuFence()
{
    if (_display == nullptr) {
        glDeleteSync(static_cast<GLsync>(_sync));  // Any context of the share group.
    } else {
        eglCalls().destroy(_display, _sync);
    }
}

void GpuFence::wait() const
{
    // Flushed by its placer: a flush asked here would be of this thread's context, not its.
    if (_display == nullptr) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        GLenum status = GL_TIMEOUT_EXPIRED;
        // A timeout starts another wait of one second; any other status ends the loop, an error
        // too.
        while (status == GL_TIMEOUT_EXPIRED) {
            status = glClientWaitSync(static_cast<GLsync>(_sync), 0, kSecond);
        }
        return;
    }
    eglCalls().wait(_display, _sync, 0, EGL_FOREVER_KHR);
}

bool GpuFence::passed() const
{
    if (_display == nullptr) {
        // With a timeout of zero the call returns at once, and GL has two statuses for a fence
        // that is done, where EGL below has one.
        const GLenum status = glClientWaitSync(static_cast<GLsync>(_sync), 0, 0);
        return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
    }
    return eglCalls().wait(_display, _sync, 0, 0) == EGL_CONDITION_SATISFIED_KHR;
}

}  // namespace platform
