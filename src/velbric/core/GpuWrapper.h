#pragma once

#include "base/Ref.h"
#include "platform/Runtime.h"
#include "velbric/core/Viewport.h"

namespace velbric::core {

/// The engine's instance of the GPU 2D framework, drawing into the context that start-up found.
/// Its own clock is switched off: the framework's per-frame time advance only makes this
/// instance the current one, so it processes no touches, sends no per-frame events and advances
/// no animations by itself; `Game`'s frame loop does all of that. Made once by the
/// `GameLauncher`, which keeps it for the run; visible only inside the engine.
class GpuWrapper {
public:
    /// `viewPort` is the part of the screen drawn into, in pixels.
    GpuWrapper(platform::Runtime& runtime, Viewport::Rect viewPort);
    ~GpuWrapper();
    GpuWrapper(const GpuWrapper&) = delete;
    GpuWrapper& operator=(const GpuWrapper&) = delete;

    /// The instance whose frame is being drawn (the last to advance), or none.
    [[nodiscard]] static GpuWrapper* current() noexcept;

    [[nodiscard]] platform::Runtime& runtime() { return _runtime; }
    [[nodiscard]] platform::ContextProxy& proxy() { return _runtime.proxy(); }
    [[nodiscard]] const Viewport::Rect& viewPort() const { return _viewPort; }

    /// The stage in stage units; start-up makes one stage unit one screen pixel.
    [[nodiscard]] int stageWidth() const { return _stageWidth; }
    [[nodiscard]] int stageHeight() const { return _stageHeight; }
    void setStageSize(int width, int height);

    /// Started while the application is active; stopped, the framework draws nothing new.
    [[nodiscard]] bool running() const { return _running; }
    void start() { _running = true; }
    void stop() { _running = false; }

    /// The framework's own per-frame time advance: only makes this instance current.
    void advanceTime(double seconds);

    /// The root object once the framework has made it: the game. // vbc_internal
    base::Weak<base::Object> game;

private:
    platform::Runtime& _runtime;
    Viewport::Rect _viewPort;
    int _stageWidth;
    int _stageHeight;
    bool _running = false;
};

}  // namespace velbric::core
