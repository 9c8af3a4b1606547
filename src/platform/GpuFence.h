#pragma once

#include <memory>

namespace platform {

/// A point in the commands of the calling thread's current GL context, which another thread,
/// in a context sharing its objects, can wait for: until the GL has done every command before it
/// (a sync object of GL ES 3, else EGL's fence sync). It lets that other thread draw into a texture only once the reads
/// of it sent before have been carried out.
class GpuFence {
public:
    /// One placed in the current context's commands; none where the context is of GL ES 2 and
    /// not made through an EGL whose display has fences. The placer flushes the context (`glFlush`) before
    /// another thread waits, or that wait may never end.
    [[nodiscard]] static std::unique_ptr<GpuFence> place();
    /// Whether `place` can give one in the current context.
    [[nodiscard]] static bool available();

    ~GpuFence();
    GpuFence(const GpuFence&) = delete;
    GpuFence& operator=(const GpuFence&) = delete;

    /// Waits, on any thread, until the commands before the fence are done.
    void wait() const;
    /// Whether the commands before the fence are done, without waiting.
    [[nodiscard]] bool passed() const;

private:
    GpuFence(void* display, void* sync) : _display(display), _sync(sync) {}

    void* _display;  // EGLDisplay, or none for a GL sync object
    void* _sync;     // EGLSyncKHR or GLsync
};

}  // namespace platform
