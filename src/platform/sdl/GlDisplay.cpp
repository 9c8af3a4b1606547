#include "platform/sdl/GlDisplay.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <stdlib.h>  // setenv

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "base/Error.h"
#include "platform/DriverScenes.h"
#include "platform/EglSharedContext.h"
#include "platform/GlProfiles.h"

namespace platform::sdl {
namespace {

/// A context beside the window's, made through SDL (GLX on X11), current with the window, which a
/// GLX drawable allows on several threads.
class WindowSharedContext final : public SharedContext {
public:
    WindowSharedContext(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    ~WindowSharedContext() override { SDL_GL_DeleteContext(_context); }
    WindowSharedContext(const WindowSharedContext&) = delete;
    WindowSharedContext& operator=(const WindowSharedContext&) = delete;
    bool makeCurrent() override { return SDL_GL_MakeCurrent(_window, _context) == 0; }
    void release() noexcept override { SDL_GL_MakeCurrent(_window, nullptr); }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
};

const char* glText(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

void setAttributes(int major, int minor)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);   // The 3D view.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // Masks.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Asks the current context's window surface to keep its picture over a swap, where SDL made it
/// through EGL and its config allows that; whether it does.
bool preserveSwaps()
{
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    const EGLContext context = eglGetCurrentContext();
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT) {
        return false;
    }
    EGLint id = 0;
    eglQueryContext(display, context, EGL_CONFIG_ID, &id);
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    EGLint types = 0;
    if (eglChooseConfig(display, wanted, &config, 1, &count) == EGL_FALSE || count == 0 ||
        eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) == EGL_FALSE ||
        (types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) == 0) {
        return false;
    }
    EGLint behaviour = 0;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
           behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace

GlDisplay::GlDisplay(const WindowOptions& options) : _options(options)
{
    // A software rasteriser draws with a few threads, not one for each core, unless the
    // environment says otherwise: a frame here mostly draws a small part of the screen, and on a
    // machine of many cores each thread woken for it costs more than it saves (read by the GL
    // driver as it starts; no other driver reads it).
    if (std::thread::hardware_concurrency() > kSoftwareRasterThreads) {
        ::setenv("LP_NUM_THREADS", std::to_string(kSoftwareRasterThreads).c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw base::Error("GlDisplay.GlDisplay()", "No display", SDL_GetError());
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw base::Error("GlDisplay.GlDisplay()", "No display", "set DISPLAY or WAYLAND_DISPLAY");
    }
    // An ES profile before the window exists makes SDL load the GL ES library for it.
    setAttributes(2, 0);
    _flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    _flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        _flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // On X11 the context is made through GLX unless asked otherwise: there a present can copy only
    // the areas a frame changed. Where GLX cannot, the window is made again for EGL, whose window
    // surface can keep its picture over a swap (`requestContext`).
    _x11Glx = driver == "x11" && SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL) == nullptr;
    if (!openWindow()) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw base::Error("GlDisplay.GlDisplay()", "Cannot open a window", why);
    }
}

bool GlDisplay::openWindow()
{
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, _flags);
    if (_window == nullptr) {
        return false;
    }
    int points = 0;
    int ignored = 0;
    SDL_GetWindowSize(_window, &points, &ignored);
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    if (_width <= 0 || _height <= 0) {
        SDL_GetWindowSize(_window, &_width, &_height);
    }
    _pixelsPerPoint = points > 0 ? static_cast<float>(_width) / static_cast<float>(points) : 1.0F;
    return true;
}

/// Where the current context was made through GLX and its drawable can be copied to the window in
/// part (GLX_MESA_copy_sub_buffer), the entry points for that. Looked up through SDL, which loaded
/// the GL library: nothing here links to it.
GlDisplay::AreaCopy GlDisplay::findAreaCopy()
{
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CurrentContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    constexpr int kGlxScreen = 0x800C;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        return {};
    }
    const auto currentDisplay = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
    const auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<AreaCopy::CopyArea>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (currentDisplay == nullptr || currentDrawable == nullptr || currentContext == nullptr ||
        queryContext == nullptr || queryExtensions == nullptr || copy == nullptr) {
        return {};
    }
    void* display = currentDisplay();
    void* context = currentContext();
    const unsigned long drawable = currentDrawable();
    int screen = 0;
    if (display == nullptr || context == nullptr || drawable == 0 ||
        queryContext(display, context, kGlxScreen, &screen) != 0) {
        return {};
    }
    const char* extensions = queryExtensions(display, screen);
    if (extensions == nullptr) {
        return {};
    }
    // A whole word of the list.
    const std::string_view list(extensions);
    constexpr std::string_view kName = "GLX_MESA_copy_sub_buffer";
    for (std::size_t at = list.find(kName); at != std::string_view::npos; at = list.find(kName, at + 1)) {
        const std::size_t end = at + kName.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) {
            return {.copyArea = copy, .display = display, .drawable = drawable};
        }
    }
    return {};
}

GlDisplay::~GlDisplay()
{
    dropContext();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlDisplay::dropContext()
{
    if (_gl != nullptr) {
        SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_gl);
        _gl = nullptr;
    }
    _context = {};
    _profile.clear();
    _preserved = false;
    _copy = {};
    _limited = false;
}

ContextInfo GlDisplay::requestContext(std::string_view profile)
{
    const auto wanted = glProfile(profile);
    if (!wanted) {
        return {.error = "Unknown profile '" + std::string(profile) + "'"};
    }
    dropContext();
    setAttributes(wanted->major, wanted->minor);
    SDL_GLContext gl = SDL_GL_CreateContext(_window);
    if (gl == nullptr) {
        return {.error = std::string("No GL ES ") + std::to_string(wanted->major) + "." +
                         std::to_string(wanted->minor) + " context - " + SDL_GetError()};
    }
    if (SDL_GL_MakeCurrent(_window, gl) != 0) {
        ContextInfo failed{.error = std::string("Cannot use the GL context - ") + SDL_GetError()};
        SDL_GL_DeleteContext(gl);
        return failed;
    }
    SDL_GL_SetSwapInterval(0);  // The device paces the loop itself, whatever the monitor does.
    _gl = gl;
    if (_x11Glx) {
        _copy = findAreaCopy();
        if (_copy.copyArea == nullptr) {
            // This GLX cannot show part of a frame: the window is made again for EGL, once, and
            // through GLX again where EGL cannot make one (every frame then drawn whole).
            dropContext();
            SDL_DestroyWindow(_window);
            _x11Glx = false;
            setAttributes(2, 0);
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
            if (!openWindow()) {
                SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
                if (!openWindow()) {
                    return {.error = std::string("Cannot open a window - ") + SDL_GetError()};
                }
            }
            return requestContext(profile);
        }
    }
    _preserved = _copy.copyArea == nullptr && preserveSwaps();
    _profile = std::string(profile);
    const std::string renderer = glText(GL_RENDERER);
    _context = {.created = true,
                .driverInfo = describeDriver(renderer, glText(GL_VERSION)),
                .softwareOnly = isSoftwareRenderer(renderer)};
    return _context;
}

void GlDisplay::present()
{
    if (_gl == nullptr) {
        return;
    }
    show();
    DriverScenes::hold();  // The frame's last scene, sent by the swap or the first copy.
}

void GlDisplay::show()
{
    if (_copy.copyArea == nullptr) {
        _limited = false;
        SDL_GL_SwapWindow(_window);
        return;
    }
    if (!_limited) {
        _copy.copyArea(_copy.display, _copy.drawable, 0, 0, _width, _height);
        return;
    }
    _limited = false;
    for (const ScreenArea& area : _areas) {
        // Kept to the window; GL counts rows from the bottom.
        const int left = std::max(area.x, 0);
        const int top = std::max(area.y, 0);
        const int right = std::min(area.x + area.width, _width);
        const int bottom = std::min(area.y + area.height, _height);
        if (right > left && bottom > top) {
            _copy.copyArea(_copy.display, _copy.drawable, left, _height - bottom, right - left, bottom - top);
        }
    }
}

void GlDisplay::presentOnly(std::span<const ScreenArea> areas)
{
    _areas.assign(areas.begin(), areas.end());
    _limited = true;
}

void GlDisplay::submit()
{
    if (_gl != nullptr) {
        DriverScenes::flush();  // The frame's last scene.
    }
}

std::unique_ptr<SharedContext> GlDisplay::shareContext()
{
    // On a software rasteriser the threads of the share group take turns in the GL from here on,
    // for as long as the context shared lives (SharedContext, GlTurn).
    if (_gl == nullptr) {
        return nullptr;
    }
    if (auto shared = EglSharedContext::shareCurrent()) {
        return shared;  // SDL made its context through EGL.
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(_window);  // Current from here: the window's is made current again.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(_window, _gl);
    return shared != nullptr ? std::make_unique<WindowSharedContext>(_window, shared) : nullptr;
}

Pixels GlDisplay::readPixels() const
{
    Pixels pixels;
    if (_gl == nullptr) {
        return pixels;
    }
    pixels.width = _width;
    pixels.height = _height;
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(_height));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    DriverScenes::hold();
    // GL counts rows from the bottom.
    pixels.rgba.resize(flipped.size());
    for (int y = 0; y < _height; ++y) {
        std::memcpy(pixels.rgba.data() + static_cast<std::size_t>(y) * row,
                    flipped.data() + static_cast<std::size_t>(_height - 1 - y) * row, row);
    }
    return pixels;
}

}  // namespace platform::sdl
