#pragma once

#include <memory>

#include "platform/Device.h"

namespace platform {

/// A context beside the current EGL one (SDL's offscreen driver, an offscreen context), sharing
/// its textures, current without a surface: EGL lets a surface be current on one thread only, and
/// the other thread draws nothing. Owned by whoever asked for it.
class EglSharedContext final : public SharedContext {
public:
    /// One beside the calling thread's current EGL context; none without one, or when refused.
    [[nodiscard]] static std::unique_ptr<SharedContext> shareCurrent();

    EglSharedContext(void* display, void* context) : _display(display), _context(context) {}
    ~EglSharedContext() override;
    EglSharedContext(const EglSharedContext&) = delete;
    EglSharedContext& operator=(const EglSharedContext&) = delete;
    bool makeCurrent() override;
    void release() noexcept override;

private:
    void* _display;  // EGLDisplay
    void* _context;  // EGLContext
};

}  // namespace platform
