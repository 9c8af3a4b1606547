#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "platform/Events.h"
#include "platform/GlTurn.h"

namespace platform {

/// Which kind of device the program believes it runs on. Linux is a desktop; the simulated
/// device can also pretend to be a phone or tablet of either kind.
enum class Profile : std::uint8_t { Desktop, Android, Ios };

/// The runtime's manufacturer string of each profile: "Linux", "Android Linux", "iOS".
[[nodiscard]] std::string_view manufacturerOf(Profile profile) noexcept;

/// Time as the application sees it: wall-clock on the real device, virtual on the simulated one.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the device started.
    [[nodiscard]] virtual double now() const = 0;
};

/// The runtime's one-shot and repeating timers. They fire on the application's thread, between
/// frames, in the order of their due times (equal times in the order they were set), and each
/// names an owner with which it is dropped. A callback may set and cancel timers, its own included.
class Timers {
public:
    using Id = std::uint64_t;
    virtual ~Timers() = default;
    /// Runs `task` once, `seconds` from now. Never returns 0, so 0 can mean "no timer".
    virtual Id after(double seconds, base::Task task) = 0;
    /// Runs `task` every `seconds` (at least one frame apart) until cancelled or its owner goes.
    virtual Id every(double seconds, base::Task task) = 0;
    /// Drops a timer; unknown, finished and already cancelled ids are ignored.
    virtual void cancel(Id id) = 0;
    /// Timers that are still due to run.
    [[nodiscard]] virtual std::size_t pending() const = 0;
};

/// Uniform random numbers. Seeded on the simulated device, so one seed always plays the same way.
class Random {
public:
    virtual ~Random() = default;
    /// A real in [0, 1).
    [[nodiscard]] virtual double uniform() = 0;
};

/// Where files live. Private storage is the application's own; the application folder is read-only.
class Storage {
public:
    virtual ~Storage() = default;
    [[nodiscard]] virtual std::string applicationFolder() const = 0;
    [[nodiscard]] virtual std::string storageFolder() const = 0;
    [[nodiscard]] virtual std::string temporaryFolder() const = 0;
    /// The bytes that private storage can still take. Safe to call from any thread.
    [[nodiscard]] virtual std::uint64_t freeSpace() const = 0;
    /// The key-value shared store; an empty string for a key never set.
    [[nodiscard]] virtual std::string sharedValue(std::string_view key) const = 0;
    virtual void setSharedValue(std::string_view key, std::string_view value) = 0;
};

/// What a GPU context request gives back.
struct ContextInfo {
    bool created = false;
    std::string driverInfo;  ///< Contains "Software" on a software rasteriser.
    std::string error;
    /// The display's driver is a software rasteriser whatever the profile (the driver is chosen
    /// for the display, not for a context), so no other profile would find hardware.
    bool softwareOnly = false;
};

/// A rectangle of the screen in pixels, rows from the top.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// RGBA pixels, 8 bits a channel, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A GL context that shares textures with the display's, for one other thread to send pixels
/// with. Made on the application's thread by `Display::shareContext` (or beside any current
/// context), with the context it shares current; owned by whoever made it, and destroyed on the
/// application's thread once the other thread let it go. Beside a context that draws in software,
/// its thread and the application's take turns in the GL for as long as it exists (`GlTurn`).
class SharedContext {
public:
    virtual ~SharedContext() = default;
    /// Makes it current on the calling thread; false when the driver refuses.
    virtual bool makeCurrent() = 0;
    /// Makes no context current on the calling thread.
    virtual void release() noexcept = 0;

private:
    GlTurn::Member _turns;  // Ends after the context made for it is gone.
};

/// The screen and its GPU context.
///
/// A context is OpenGL ES: "standardExtended", "standard" and "standardConstrained" ask for
/// ES 3.2, 3.1 and 3.0, the three "baseline" profiles for ES 2.0. Software rasterisers offer
/// them all, so code that draws keeps to what ES 2.0 has (and runs on every context).
class Display {
public:
    virtual ~Display() = default;
    /// The full screen in pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Asks for a GL ES context of one of the six profiles, replacing any context made before,
    /// and makes it current. Answered at once, but the caller treats the answer as a notification.
    virtual ContextInfo requestContext(std::string_view profile) = 0;
    /// The context in use, if any: what the last successful request answered.
    [[nodiscard]] virtual const ContextInfo& context() const = 0;
    /// The profile that made the context in use; empty without one.
    [[nodiscard]] virtual std::string profile() const = 0;
    /// Shows the frame just drawn.
    virtual void present() = 0;
    /// Limits the next present to `areas` of the back buffer, where the display can show part of a
    /// frame: the rest of the screen keeps what it shows, and no area shows nothing new. A
    /// present shows the whole frame otherwise. Forgotten after the present.
    virtual void presentOnly(std::span<const ScreenArea> areas) { (void)areas; }
    /// Whether the back buffer still holds the frame just shown when the next is drawn, so that
    /// the next may draw only what changed; false where a present leaves it undefined.
    [[nodiscard]] virtual bool keepsBackBuffer() const { return false; }
    /// Reads back the frame just drawn, as the child sees it (the default framebuffer).
    [[nodiscard]] virtual Pixels readPixels() const = 0;
    /// Whether the picture on the screen was lost since the last call (a window uncovered or
    /// resized): a frame that nothing else changed is drawn again then.
    [[nodiscard]] virtual bool takeExposed() { return false; }
    /// A context sharing textures with the one in use, or none where there is none or the driver
    /// cannot share. On a software rasteriser, which is not safe with two contexts of the share
    /// group in its code at once, the thread that uses it takes turns with the application's
    /// (`SharedContext`, `GlTurn`). Asked on the application's thread, with the display's context
    /// current.
    [[nodiscard]] virtual std::unique_ptr<SharedContext> shareContext() { return nullptr; }
};

/// Receives the device's input and activation, and draws each frame.
class Application {
public:
    virtual ~Application() = default;
    virtual void onEvent(const Event& event) = 0;
    /// One step of the 60-a-second loop. Returns whether it drew a frame that is to be shown.
    virtual bool onFrame() = 0;
};

/// One device: the real one (SDL2) or the simulated one. Owns every service.
///
/// There is one device at a time; the engine reaches it through `platform::device()`.
class Device {
public:
    /// Steps a second, on both devices.
    static constexpr double kStepRate = 60.0;

    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device();

    [[nodiscard]] virtual Profile profile() const = 0;
    /// The runtime's manufacturer string, e.g. "Linux", "Android Linux", "iOS".
    [[nodiscard]] std::string manufacturer() const { return std::string(manufacturerOf(profile())); }
    /// The device's language code, e.g. "en" or "es".
    [[nodiscard]] virtual std::string language() const = 0;
    /// Whether the application is in the foreground.
    [[nodiscard]] virtual bool active() const = 0;
    /// Whether the device has a default camera and a default microphone. Asked anew each time.
    [[nodiscard]] virtual bool hasCamera() const = 0;
    [[nodiscard]] virtual bool hasMicrophone() const = 0;

    virtual Clock& clock() = 0;
    virtual Timers& timers() = 0;
    virtual Random& random() = 0;
    virtual Storage& storage() = 0;
    virtual Display& display() = 0;

    /// Delivers pending events and due timers, then calls `onFrame` once and shows what it drew.
    virtual void step(Application& app) = 0;
    /// Steps at 60 a second until `stop()`; the simulated device runs as fast as it can.
    /// Returns the exit status given to `stop()`.
    virtual int run(Application& app) = 0;
    /// Ends `run()` after the current step, with `status` as the program's exit status.
    virtual void stop(int status = 0) = 0;
    [[nodiscard]] virtual bool stopped() const = 0;
};

/// The device in use. Throws `base::Error` when none exists.
[[nodiscard]] Device& device();
/// Whether a device exists.
[[nodiscard]] bool hasDevice() noexcept;

}  // namespace platform
