#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Device.h"

struct SDL_Window;

namespace platform::sdl {

/// How the window opens.
struct WindowOptions {
    std::string title = "Kidora";
    int width = 1024;
    int height = 768;
    bool fullscreen = false;  ///< The whole screen, at the desktop's resolution.
    bool hidden = false;      ///< Never shown (the simulated device draws off screen).
    /// Drawing off screen is what is wanted. Otherwise SDL's offscreen and dummy drivers, which
    /// SDL falls back on when there is no display, count as no display unless SDL_VIDEODRIVER
    /// names them.
    bool offscreen = false;
};

/// An SDL window with a GL ES context made through SDL. Used by the real device, and by the
/// simulated one on SDL's `offscreen` video driver. Owned by its device.
class GlDisplay final : public Display {
public:
    /// The threads a software rasteriser draws with on a machine of more cores, where the
    /// environment does not set them (`LP_NUM_THREADS`); the speed bench measures its bare
    /// programs with as many too.
    static constexpr unsigned kSoftwareRasterThreads = 4;

    /// Opens SDL's video and the window; throws `base::Error` when there is no display.
    explicit GlDisplay(const WindowOptions& options);
    ~GlDisplay() override;
    GlDisplay(const GlDisplay&) = delete;
    GlDisplay& operator=(const GlDisplay&) = delete;

    /// The drawable size, in pixels.
    [[nodiscard]] int width() const override { return _width; }
    [[nodiscard]] int height() const override { return _height; }
    ContextInfo requestContext(std::string_view profile) override;
    [[nodiscard]] const ContextInfo& context() const override { return _context; }
    [[nodiscard]] std::string profile() const override { return _profile; }
    /// Swaps, or where the window system can copy part of the back buffer to the window (GLX on
    /// X11 with a Mesa driver), copies the frame's areas and never swaps, so the back buffer
    /// keeps every frame drawn into it. On a software rasteriser the scene that this sends is
    /// held (`DriverScenes`).
    void present() override;
    void presentOnly(std::span<const ScreenArea> areas) override;
    /// Hands the frame's drawing to the GL driver without showing it, as a swap would: a driver
    /// that draws lazily would otherwise save the work of many frames for the next read-back or
    /// texture upload, and do it all in that one frame.
    void submit();
    [[nodiscard]] Pixels readPixels() const override;
    /// Where the context's window surface (EGL) could be set to preserve its picture over a swap,
    /// or where a present copies the back buffer instead of swapping it.
    [[nodiscard]] bool keepsBackBuffer() const override { return _preserved || _copy.copyArea != nullptr; }
    /// Whether a present copies areas of the back buffer to the window rather than swapping.
    [[nodiscard]] bool copiesAreas() const { return _copy.copyArea != nullptr; }
    [[nodiscard]] bool takeExposed() override { return std::exchange(_exposed, false); }
    [[nodiscard]] std::unique_ptr<SharedContext> shareContext() override;
    /// The window system lost the window's picture.
    void expose() { _exposed = true; }

    [[nodiscard]] SDL_Window* window() const { return _window; }
    /// Replaces what `context()` says of the driver (a simulated GPU's answer).
    void setDriverInfo(std::string info) { _context.driverInfo = std::move(info); }
    /// Window coordinates (what SDL reports for the mouse) to drawable pixels.
    [[nodiscard]] float pixelsPerPoint() const { return _pixelsPerPoint; }

private:
    /// GLX's entry points for copying part of the back buffer, found once a GLX context is current.
    struct AreaCopy {
        using CopyArea = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
        CopyArea copyArea = nullptr;
        void* display = nullptr;
        unsigned long drawable = 0;
    };
    [[nodiscard]] static AreaCopy findAreaCopy();
    /// Opens the window with the options and flags kept; false (the window null) where SDL cannot.
    [[nodiscard]] bool openWindow();
    void dropContext();
    /// The swap, or the copies of the frame's areas.
    void show();

    WindowOptions _options;
    std::uint32_t _flags = 0;
    SDL_Window* _window = nullptr;
    bool _x11Glx = false;  // On X11 through GLX, which EGL replaces where GLX cannot copy areas.
    AreaCopy _copy;
    std::vector<ScreenArea> _areas;  // What the next present shows, when limited.
    bool _limited = false;
    void* _gl = nullptr;
    int _width = 0;
    int _height = 0;
    float _pixelsPerPoint = 1;
    bool _exposed = false;
    bool _preserved = false;  // Swaps keep the back buffer's picture.
    ContextInfo _context;
    std::string _profile;
};

}  // namespace platform::sdl
