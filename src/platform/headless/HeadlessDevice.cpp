#include "platform/headless/HeadlessDevice.h"

#include <SDL.h>
#include <stdlib.h>  // mkdtemp, setenv

#include <cmath>
#include <filesystem>

#include "base/Error.h"
#include "platform/GlTurn.h"
#include "platform/headless/SimulatedMedia.h"
#include "platform/headless/SimulatedPhotoLibrary.h"
#include "platform/headless/SimulatedPrinter.h"
#include "platform/sdl/GlDisplay.h"

namespace platform::headless {
namespace {

std::string makeTemporaryFolder(const char* stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw base::Error("HeadlessDevice.HeadlessDevice()", "Cannot make a temporary folder", pattern);
    }
    return pattern;
}

/// The screen of the simulated device. Its GL context lives on SDL's offscreen video driver
/// and is made on the first request, so that a device without drawing costs nothing.
class OffscreenDisplay final : public Display {
public:
    OffscreenDisplay(int width, int height, bool gl, std::function<GpuOffer(std::string_view)> offers)
        : _width(width), _height(height), _gl(gl), _offers(std::move(offers))
    {
    }

    [[nodiscard]] int width() const override { return _width; }
    [[nodiscard]] int height() const override { return _height; }

    ContextInfo requestContext(std::string_view profile) override
    {
        const GpuOffer offer = _offers ? _offers(profile) : GpuOffer::Real;
        if (offer == GpuOffer::None) {
            return {.error = "The GPU offers no '" + std::string(profile) + "' context"};
        }
        if (!_gl) {
            return {.error = "No GL context on this device"};
        }
        if (!_window) {
            // Never a real display, whatever the environment says.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            // No shader cache on disk: the GL driver writes it from a thread of its own at the
            // lowest priority, which a busy machine may hold for seconds with a file open, and
            // a simulated run writes nothing outside its own folders. Compiling costs no more.
            ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
            try {
                _window = std::make_unique<sdl::GlDisplay>(sdl::WindowOptions{
                    .title = "Kidora", .width = _width, .height = _height, .hidden = true, .offscreen = true});
            } catch (const base::Error& e) {
                SDL_ResetHint(SDL_HINT_VIDEODRIVER);
                return {.error = e.what()};
            }
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // A real device made later picks its own driver.
        }
        ContextInfo info = _window->requestContext(profile);
        if (info.created && offer != GpuOffer::Real) {
            info.driverInfo = offer == GpuOffer::Software ? "Software (simulated)" : "Hardware (simulated)";
            info.softwareOnly = false;  // The simulated GPU answers each profile its own way.
            _window->setDriverInfo(info.driverInfo);
        }
        return info;
    }
    [[nodiscard]] const ContextInfo& context() const override { return _window ? _window->context() : _none; }
    [[nodiscard]] std::string profile() const override { return _window ? _window->profile() : std::string(); }
    /// Nothing to show, so the frame stays readable; its drawing is handed to the driver as a
    /// swap would hand it.
    void present() override
    {
        if (_window) {
            _window->submit();
        }
    }
    /// A present swaps nothing: the frame stays in the back buffer.
    [[nodiscard]] bool keepsBackBuffer() const override { return true; }
    /// The window's own: the painter's workers send films' pictures and draw the 3D view beside
    /// the frame, taking turns with it, as they do in the window.
    [[nodiscard]] std::unique_ptr<SharedContext> shareContext() override
    {
        return _window ? _window->shareContext() : nullptr;
    }
    [[nodiscard]] Pixels readPixels() const override { return _window ? _window->readPixels() : Pixels{}; }

private:
    int _width;
    int _height;
    bool _gl;
    std::function<GpuOffer(std::string_view)> _offers;
    std::unique_ptr<sdl::GlDisplay> _window;
    ContextInfo _none;
};

}  // namespace

HeadlessDevice::HeadlessDevice() : HeadlessDevice(Options{}) {}

HeadlessDevice::HeadlessDevice(const Options& options) : _options(options), _random(options.seed)
{
    std::string storage = options.storageFolder;
    if (storage.empty()) {
        _ownedStorage = makeTemporaryFolder("kidora-storage");
        storage = _ownedStorage;
    }
    _ownedTemporary = makeTemporaryFolder("kidora-tmp");
    _storage = std::make_unique<FileStorage>(
        options.applicationFolder.empty() ? FileStorage::defaultApplicationFolder() : options.applicationFolder,
        storage, _ownedTemporary, options.storageSize);
    _display = std::make_unique<OffscreenDisplay>(options.width, options.height, options.gl, options.offers);
    _media = makeMedia(_clock, {.profile = options.profile,
                                .camera = options.camera,
                                .microphone = options.microphone,
                                .screenWidth = options.width,
                                .screenHeight = options.height,
                                .installedApps = options.installedApps,
                                .grantPermissions = options.grantPermissions});
    // The library and printer of the device made last, for tests to look into.
    setPhotoLibrary(std::make_unique<SimulatedPhotoLibrary>());
    setPrinter(std::make_unique<SimulatedPrinter>());
}

HeadlessDevice::~HeadlessDevice()
{
    _timers.clear();
    _media.reset();
    _display.reset();
    std::error_code ec;
    for (const auto& folder : {_ownedStorage, _ownedTemporary}) {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder, ec);
        }
    }
}

void HeadlessDevice::post(const Event& event)
{
    _queue.emplace(_steps + 1, event);
}

void HeadlessDevice::postAt(double time, const Event& event)
{
    // The step whose time is the first at or after `time` (step n runs at n / 60 s).
    const double at = std::ceil(time * kStepRate - 1e-6);
    const std::uint64_t step = at <= static_cast<double>(_steps) ? _steps + 1 : static_cast<std::uint64_t>(at);
    _queue.emplace(step, event);
}

void HeadlessDevice::deliver(const Event& event, Application& app)
{
    if (const auto* activation = std::get_if<ActivationEvent>(&event)) {
        if (activation->active == _active) {
            return;  // Already there: nothing changes.
        }
        _active = activation->active;
        _media->setActive(_active);
        app.onEvent(event);
        return;
    }
    if (std::holds_alternative<QuitEvent>(event)) {
        deliver(ActivationEvent{.active = false}, app);
        app.onEvent(event);
        stop(_status);
        return;
    }
    app.onEvent(event);
}

void HeadlessDevice::step(Application& app)
{
    if (_stopped) {
        return;
    }
    // What was sent to the GL's workers since the last step is done before this one starts, and
    // what this one sends before it returns: the frames find their pictures and 3D drawings done
    // at the same steps in every run, however the machine schedules the workers.
    GlTurn::settle();
    advance(app);
    GlTurn::settle();
}

void HeadlessDevice::advance(Application& app)
{
    ++_steps;
    // Whole steps keep the clock exact: n steps are n / 60 s, with no drift from adding.
    const double time = static_cast<double>(_steps) / kStepRate;
    // Timers due before the step run at their own times; a pass cap stops a timer that sets
    // itself again at once from holding the step for ever (the rest run at the step's time).
    for (int pass = 0; pass < kTimerPassesAStep && !_stopped; ++pass) {
        const double due = _timers.nextDue();
        if (due < 0 || due >= time) {
            break;
        }
        _clock.advance(due - _clock.now());
        _timers.runDue();
    }
    _clock.advance(time - _clock.now());
    _media->pump();
    while (!_queue.empty() && _queue.begin()->first <= _steps && !_stopped) {
        const Event event = _queue.begin()->second;
        _queue.erase(_queue.begin());
        deliver(event, app);
    }
    if (_stopped) {
        return;
    }
    _timers.runDue();
    if (app.onFrame()) {
        _display->present();
    }
}

void HeadlessDevice::wait(Application& app, double seconds)
{
    if (seconds <= 0) {
        return;
    }
    const auto count = static_cast<std::uint64_t>(std::max(1.0, std::round(seconds * kStepRate)));
    for (std::uint64_t i = 0; i < count && !_stopped; ++i) {
        step(app);
    }
}

int HeadlessDevice::run(Application& app)
{
    while (!_stopped) {
        step(app);
    }
    return _status;
}

void HeadlessDevice::stop(int status)
{
    if (!_stopped) {
        _status = status;
    }
    _stopped = true;
}

}  // namespace platform::headless
