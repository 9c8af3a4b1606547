#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Clocks.h"
#include "platform/FileStorage.h"
#include "platform/Media.h"
#include "platform/TimerQueue.h"
#include "platform/sdl/GlDisplay.h"

union SDL_Event;

namespace platform::sdl {

/// The real device on Linux: an SDL2 window with a GL ES context, the mouse as one finger and a
/// touch screen's fingers, the wheel, Back (Escape, Backspace, B) and Menu (M) on release, and
/// the loop paced at 60 steps a second. Minimising the window deactivates the application;
/// closing it, or SIGTERM, deactivates and then ends the run. The program makes one.
class SdlDevice final : public Device {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        bool fullscreen = false;
        std::string storageFolder;      ///< Empty: `$XDG_DATA_HOME/kidora`.
        std::string applicationFolder;  ///< Empty: the content beside the program.
        std::string title = "Kidora";
    };

    /// Opens the window; throws `base::Error` when there is no display.
    explicit SdlDevice(const Options& options);
    ~SdlDevice() override;

    [[nodiscard]] Profile profile() const override { return Profile::Desktop; }
    [[nodiscard]] std::string language() const override { return _language; }
    [[nodiscard]] bool active() const override { return _active; }
    /// A camera is a video device node; a microphone is a recording device that SDL finds.
    [[nodiscard]] bool hasCamera() const override;
    [[nodiscard]] bool hasMicrophone() const override;
    /// SDL2 sound and microphone, V4L2 cameras, videos decoded on workers.
    [[nodiscard]] Media& media() { return *_media; }

    Clock& clock() override { return _clock; }
    Timers& timers() override { return _timers; }
    Random& random() override { return _random; }
    Storage& storage() override { return *_storage; }
    Display& display() override { return *_display; }

    void step(Application& app) override;
    /// When `run` wakes for a timer before its next step (on `clock()`), or a negative number:
    /// one-shot timers set at least `kWakeLeast` ahead (the start's 1 ms retries and half-second
    /// wait) fall due at their time. Timers set for now run in the next step.
    [[nodiscard]] double nextWake() const { return _timers.nextWake(kWakeLeast); }
    static constexpr double kWakeLeast = 0.001;
    int run(Application& app) override;
    void stop(int status = 0) override;
    [[nodiscard]] bool stopped() const override { return _stopped; }

    /// Steps a run has made.
    [[nodiscard]] std::uint64_t steps() const { return _steps; }

    /// Pixels the content moves for one notch of the wheel.
    static constexpr float kWheelStep = 40;

private:
    void handle(const SDL_Event& event, Application& app);
    void setActive(bool active, Application& app);
    void quit(Application& app);
    /// The touch number of an SDL finger, from 1, given while it is down.
    int fingerNumber(std::int64_t finger, bool take);
    void releaseFinger(std::int64_t finger);

    SteadyClock _clock;
    TimerQueue _timers{_clock};
    SeededRandom _random;
    std::unique_ptr<FileStorage> _storage;
    std::unique_ptr<GlDisplay> _display;
    std::string _language;
    bool _active = true;
    bool _stopped = false;
    bool _quitting = false;
    bool _mouseDown = false;
    int _status = 0;
    std::uint64_t _steps = 0;
    std::array<std::int64_t, 10> _fingers{};  // SDL finger id of each touch number - 1; 0 is free.
    std::unique_ptr<Media> _media;            // Last: it uses the clock.
};

/// The device's language from the environment (LC_ALL, LC_MESSAGES, LANG): "es" for Spanish
/// locales, else "en".
[[nodiscard]] std::string languageFromEnvironment();

}  // namespace platform::sdl
