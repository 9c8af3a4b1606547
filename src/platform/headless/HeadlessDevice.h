#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clocks.h"
#include "platform/FileStorage.h"
#include "platform/Media.h"
#include "platform/TimerQueue.h"

namespace platform::sdl {
class GlDisplay;
}

namespace platform::headless {

/// What a simulated GPU answers to a context request. `Hardware` and `Software` make the real
/// context and report the driver as such; `None` refuses the request.
enum class GpuOffer : std::uint8_t { Real, Hardware, Software, None };

/// The simulated device: a virtual clock that moves 1/60 s a step, timers on it, seeded random
/// numbers, touches, keys and activation that a script posts, and a GL ES context on SDL's
/// `offscreen` video driver, so there is no display. It can pretend to be a desktop, an Android
/// or an iOS device. Steps take no wall-clock time beyond their work, so runs go far faster than
/// real time. The driver and the tests make one.
class HeadlessDevice final : public Device {
public:
    struct Options {
        Profile profile = Profile::Desktop;
        std::uint64_t seed = 1;
        int width = 1024;
        int height = 768;
        std::string language = "en";
        std::string storageFolder;  ///< Empty: a fresh folder, removed with the device.
        /// The private storage's size in bytes, as on a small device; 0: the disk's free space.
        std::uint64_t storageSize = 0;
        std::string applicationFolder;  ///< Empty: the content beside the program.
        bool gl = true;                 ///< False: every context request fails, as with no GPU.
        bool camera = true;
        bool microphone = true;
        /// Android: the package names of the other applications installed on the phone.
        std::vector<std::string> installedApps{};
        /// Android: what the user answers to the system's permission dialogs.
        bool grantPermissions = true;
        /// What the simulated GPU offers for each profile; empty: what the GL driver gives.
        std::function<GpuOffer(std::string_view profile)> offers;
    };

    HeadlessDevice();
    explicit HeadlessDevice(const Options& options);
    ~HeadlessDevice() override;

    [[nodiscard]] Profile profile() const override { return _options.profile; }
    [[nodiscard]] std::string language() const override { return _options.language; }
    [[nodiscard]] bool active() const override { return _active; }
    [[nodiscard]] bool hasCamera() const override { return _options.camera; }
    [[nodiscard]] bool hasMicrophone() const override { return _options.microphone; }
    /// Sound mixed on the virtual clock, inline video, the test tone and picture.
    [[nodiscard]] Media& media() { return *_media; }

    Clock& clock() override { return _clock; }
    Timers& timers() override { return _timers; }
    Random& random() override { return _random; }
    Storage& storage() override { return *_storage; }
    Display& display() override { return *_display; }

    /// Moves the clock on by one step, delivers the events due by then, runs due timers and
    /// calls `onFrame` once. Timers due between two steps run at their own times on the way,
    /// so a 1 ms timer sees 1 ms pass. What the step sent the GL's workers is done when it
    /// returns (`GlTurn::settle`), as is what was sent them before it.
    void step(Application& app) override;
    /// Steps until `stop()`, as fast as it can.
    int run(Application& app) override;
    void stop(int status = 0) override;
    [[nodiscard]] bool stopped() const override { return _stopped; }

    /// Runs the steps that `seconds` of virtual time hold (at least one for any positive time).
    void wait(Application& app, double seconds);

    /// Delivers `event` on the next step.
    void post(const Event& event);
    /// Delivers `event` on the first step at or after `time` (virtual seconds); events due on the
    /// same step keep the order in which they were posted.
    void postAt(double time, const Event& event);
    /// Sends the application to the background (false) or brings it back, on the next step.
    void setActive(bool active) { post(ActivationEvent{.active = active}); }
    /// Events posted and not yet delivered.
    [[nodiscard]] std::size_t queued() const { return _queue.size(); }

    [[nodiscard]] std::uint64_t steps() const { return _steps; }
    /// One step of virtual time, in seconds.
    static constexpr double kStep = 1.0 / kStepRate;
    /// Timer passes run between two steps at most.
    static constexpr int kTimerPassesAStep = 1000;

private:
    /// The step itself.
    void advance(Application& app);
    void deliver(const Event& event, Application& app);

    Options _options;
    VirtualClock _clock;
    TimerQueue _timers{_clock};
    SeededRandom _random;
    std::string _ownedStorage;
    std::string _ownedTemporary;
    std::unique_ptr<FileStorage> _storage;
    std::unique_ptr<Display> _display;
    std::multimap<std::uint64_t, Event> _queue;  // By the step that delivers them.
    std::uint64_t _steps = 0;
    bool _active = true;
    bool _stopped = false;
    int _status = 0;
    std::unique_ptr<Media> _media;  // Last: it uses the clock.
};

}  // namespace platform::headless
