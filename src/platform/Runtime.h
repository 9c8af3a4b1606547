#pragma once

#include <cstdint>

#include "platform/Device.h"
#include "platform/Signal.h"

namespace platform {

/// The GPU context's frame driver, shared by the 2D framework and the 3D view. Before each frame
/// it clears the context to its colour; then it sends the frame notification, and the device
/// shows the frame after it. Drawing on demand, it clears only when a listener begins to draw
/// (`beginDraw`), and a frame in which none did is not shown again. Owned by the `Runtime`.
class ContextProxy {
public:
    explicit ContextProxy(Display& display) : _display(display) {}

    [[nodiscard]] Display& display() { return _display; }
    /// Whether a GL context is in use.
    [[nodiscard]] bool ready() const { return _display.context().created; }

    /// The clearing colour, 0xRRGGBB.
    [[nodiscard]] std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFFU; }
    /// Multisampling asked of the back buffer: 0 is none (what the engine uses).
    [[nodiscard]] int antiAlias() const { return _antiAlias; }
    void setAntiAlias(int samples) { _antiAlias = samples; }
    /// The size drawn into, in pixels.
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    void configureBackBuffer(int width, int height);

    /// Sent once a frame, after the context has been cleared.
    Signal<>& frames() { return _frames; }

    /// Whether the listeners draw on demand: then the context is cleared by `beginDraw`, and a
    /// frame is shown only if a listener drew into it.
    [[nodiscard]] bool drawsOnDemand() const { return _onDemand; }
    void setDrawsOnDemand(bool onDemand) { _onDemand = onDemand; }
    /// Clears the context for a drawing of the whole frame and marks the frame as one to show;
    /// without `clears`, the one who draws fills what it draws itself.
    void beginDraw(bool clears = true);

    /// One frame: clear, notify. Returns whether there is a frame to show; without a context
    /// nothing is cleared or notified.
    bool frame();

private:
    Display& _display;
    std::uint32_t _color = 0;
    int _antiAlias = 0;
    int _width = 0;
    int _height = 0;
    bool _onDemand = false;
    bool _drawn = false;
    Signal<> _frames{"ContextProxy.frame"};
};

/// The application as a device sees it: hands every event to its listeners and runs the
/// context proxy's frames. The program makes one and runs its device on it.
class Runtime final : public Application {
public:
    explicit Runtime(Device& device) : _device(device), _proxy(device.display()) {}

    [[nodiscard]] Device& device() { return _device; }
    [[nodiscard]] ContextProxy& proxy() { return _proxy; }
    /// Touches, keys, scrolls, activation and the end of the run, in the order they came.
    Signal<const Event&>& events() { return _events; }

    void onEvent(const Event& event) override { _events.emit(event); }
    bool onFrame() override { return _proxy.frame(); }

private:
    Device& _device;
    ContextProxy _proxy;
    Signal<const Event&> _events{"Runtime.event"};
};

}  // namespace platform
