/*
 * Turns SDL's event queue into application events and runs the application's loop. `run` sleeps
 * until the pacer's next time and calls `step`, which drains the events through `handle`, pumps
 * the media, runs due timers and then asks for a frame. Leaving goes through `quit` or `stop`,
 * which only set flags and a status; the loops test `_stopped` and end by themselves.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "base/Log.h"
#include "platform/GlTurn.h"
#include "platform/sdl/CupsPrinter.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/XdgBrowser.h"
#include "platform/sdl/XdgPhotoLibrary.h"

namespace platform::sdl {
namespace {

std::uint64_t freshSeed()
{
    std::random_device device;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined; two draws fill
    // the 64 bits.
    return (static_cast<std::uint64_t>(device()) << 32U) ^ device();
}

// The user id in the name gives each user of one machine a folder of their own: with /tmp and uid
// 1000 it is /tmp/kidora-1000.
std::string temporaryFolder()
{
    return (std::filesystem::temp_directory_path() / ("kidora-" + std::to_string(::getuid()))).string();
}

bool isBack(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_b || key == SDLK_AC_BACK;
}

bool isMenu(SDL_Keycode key)
{
    return key == SDLK_m || key == SDLK_MENU || key == SDLK_APPLICATION;
}

}  // namespace

std::string languageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, whatever it holds: LC_ALL=C with
        // LANG=es_ES.UTF-8 gives "en", while an empty LC_ALL is passed over.
        if (value != nullptr && value[0] != '\0') {
            return std::string_view(value).starts_with("es") ? "es" : "en";
        }
    }
    return "en";
}

SdlDevice::SdlDevice(const Options& options) : _random(freshSeed()), _language(languageFromEnvironment())
{
    // One input path for each kind: the mouse is touch 0, fingers are touches of their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps a fullscreen window up when it loses the focus; minimising it would also deactivate
    // the application through `handle`.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    _display = std::make_unique<GlDisplay>(WindowOptions{
        .title = options.title, .width = options.width, .height = options.height, .fullscreen = options.fullscreen});
    _storage = std::make_unique<FileStorage>(
        options.applicationFolder.empty() ? FileStorage::defaultApplicationFolder() : options.applicationFolder,
        options.storageFolder.empty() ? FileStorage::defaultStorageFolder() : options.storageFolder, temporaryFolder());
    _media = makeMedia(_clock);
    setBrowser(std::make_unique<XdgBrowser>());
    setPhotoLibrary(std::make_unique<XdgPhotoLibrary>());
    setPrinter(std::make_unique<CupsPrinter>(temporaryFolder()));
}

bool SdlDevice::hasCamera() const
{
    // The `error_code` overload answers false where the path cannot be examined, instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::exists("/dev/video0", ec);
}

bool SdlDevice::hasMicrophone() const
{
    // SDL can list devices only once its audio is started, so this query may start it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // SDL answers -1 when it cannot tell the number, which counts as none here.
    return SDL_GetNumAudioDevices(SDL_TRUE) > 0;
}

SdlDevice::~SdlDevice()
{
    // Left to the member order, the timers would go after the media and the display; here they are
    // cleared while both still exist.
    _timers.clear();
    _media.reset();
    _display.reset();
}

void SdlDevice::step(Application& app)
{
    ++_steps;
    SDL_Event event;
    // `_stopped` is tested before each event, so events queued behind the one that ended the run
    // are not delivered.
    while (!_stopped && SDL_PollEvent(&event) != 0) {
        handle(event, app);
    }
    if (_stopped) {
        return;
    }
    // Media and timers come before the frame, so what their callbacks change can show in this same
    // step. When `onFrame` returns false nothing is presented.
    _media->pump();
    _timers.runDue();
    if (app.onFrame()) {
        _display->present();
    }
}

int SdlDevice::run(Application& app)
{
    Pacer pacer(kStepRate);
    while (!_stopped) {
        // With the time at 10.010 and a schedule of 10.016 this sleeps 6 ms; a late loop gets a
        // wait of zero or less and steps at once.
        const double at = pacer.schedule(_clock.now(), nextWake());
        const double wait = at - _clock.now();
        {
            // The inner braces end `away` before `step`, where the application draws on this
            // thread.
            const GlTurn::Away away;  // The workers' uploads and drawings go on meanwhile.
            if (wait > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        step(app);
    }
    return _status;
}

void SdlDevice::stop(int status)
{
    // The first status stays: `stop(2)` followed by `stop(0)` ends the run with 2.
    if (!_stopped) {
        _status = status;
    }
    _stopped = true;
}

void SdlDevice::setActive(bool active, Application& app)
{
    // Repeated window events for the same state send nothing. `_active` is set before the
    // application is told, so `active()` already gives the new value inside its handler.
    if (active != _active) {
        _active = active;
        _media->setActive(active);
        app.onEvent(ActivationEvent{.active = active});
    }
}

void SdlDevice::quit(Application& app)
{
    // Closing the last window makes SDL send both a window close and SDL_QUIT, and the application
    // must see one QuitEvent.
    if (_quitting) {
        return;
    }
    _quitting = true;
    setActive(false, app);
    app.onEvent(QuitEvent{});
    // Passing `_status` leaves the result at 0, or at what a handler has already given to `stop`.
    stop(_status);
}

// Slot i stands for touch number i + 1, so 0 can mean "none" here and the mouse in a TouchEvent.
// With fingers 7 and 9 down the numbers are 1 and 2; once 7 lifts, the next new finger gets 1.
// Only a press passes `take`, so a move or release of an unknown finger claims no slot.
int SdlDevice::fingerNumber(std::int64_t finger, bool take)
{
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == finger + 1) {
            return static_cast<int>(i) + 1;
        }
    }
    if (!take) {
        return 0;
    }
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == 0) {
            _fingers[i] = finger + 1;  // Stored plus one, so that 0 stays "free".
            return static_cast<int>(i) + 1;
        }
    }
    return 0;  // More fingers than a hand has: ignored.
}

void SdlDevice::releaseFinger(std::int64_t finger)
{
    for (auto& slot : _fingers) {
        if (slot == finger + 1) {
            slot = 0;
        }
    }
}

void SdlDevice::handle(const SDL_Event& event, Application& app)
{
    // Mouse positions come in window coordinates and are multiplied by `scale`; finger positions
    // come as fractions of the window and are multiplied by the drawable size. At scale 2, mouse x
    // 100 becomes 200; finger x 0.5 on a width of 2048 becomes 1024.
    const float scale = _display->pixelsPerPoint();
    const auto w = static_cast<float>(_display->width());
    const auto h = static_cast<float>(_display->height());
    switch (event.type) {
        case SDL_QUIT:
            quit(app);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit(app);
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                setActive(false, app);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                setActive(true, app);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _display->expose();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                _mouseDown = true;
                app.onEvent(TouchEvent{.id = 0,
                                       .phase = TouchPhase::Began,
                                       .x = static_cast<float>(event.button.x) * scale,
                                       .y = static_cast<float>(event.button.y) * scale});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement without the button held is dropped, so a Moved always follows a Began.
            if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown) {
                app.onEvent(TouchEvent{.id = 0,
                                       .phase = TouchPhase::Moved,
                                       .x = static_cast<float>(event.motion.x) * scale,
                                       .y = static_cast<float>(event.motion.y) * scale});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                app.onEvent(TouchEvent{.id = 0,
                                       .phase = TouchPhase::Ended,
                                       .x = static_cast<float>(event.button.x) * scale,
                                       .y = static_cast<float>(event.button.y) * scale});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = fingerNumber(event.tfinger.fingerId, down);
            // Passing 0 on would mix this finger with the mouse's touch.
            if (id == 0) {
                break;
            }
            const TouchPhase phase = down                             ? TouchPhase::Began
                                     : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                      : TouchPhase::Ended;
            // The slot is freed only after `id` was read, so the Ended event still carries the
            // finger's number.
            if (phase == TouchPhase::Ended) {
                releaseFinger(event.tfinger.fingerId);
            }
            app.onEvent(TouchEvent{.id = id, .phase = phase, .x = event.tfinger.x * w, .y = event.tfinger.y * h});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // SDL reports a flipped wheel with its signs reversed; -1 turns them back. A
            // `preciseY` of 0.5 then scrolls 20 pixels.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            app.onEvent(ScrollEvent{.x = static_cast<float>(x) * scale,
                                    .y = static_cast<float>(y) * scale,
                                    .dx = event.wheel.preciseX * kWheelStep * flip,
                                    .dy = event.wheel.preciseY * kWheelStep * flip});
            break;
        }
        // Acting on release gives one event per press, as a held key repeats only its key-down.
        case SDL_KEYUP:
            if (isBack(event.key.keysym.sym)) {
                app.onEvent(KeyEvent{.key = Key::Back});
            } else if (isMenu(event.key.keysym.sym)) {
                app.onEvent(KeyEvent{.key = Key::Menu});
            }
            break;
        default:
            break;
    }
}

}  // namespace platform::sdl
