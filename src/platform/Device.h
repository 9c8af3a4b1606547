#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "platform/Events.h"

namespace platform {

/// Which kind of device the program believes it runs on. Linux is a desktop; the simulated
/// device can also pretend to be a phone or tablet of either kind.
enum class Profile : std::uint8_t { Desktop, Android, Ios };

/// Time as the application sees it: wall-clock on the real device, virtual on the simulated one.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the device started.
    [[nodiscard]] virtual double now() const = 0;
};

/// The runtime's one-shot and repeating timers. They fire on the application's thread, between
/// frames, and each names an owner with which it is dropped.
class Timers {
public:
    using Id = std::uint64_t;
    virtual ~Timers() = default;
    virtual Id after(double seconds, base::Task task) = 0;
    virtual Id every(double seconds, base::Task task) = 0;
    virtual void cancel(Id id) = 0;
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
    /// The key-value shared store; an empty string for a key never set.
    [[nodiscard]] virtual std::string sharedValue(std::string_view key) const = 0;
    virtual void setSharedValue(std::string_view key, std::string_view value) = 0;
};

/// What a GPU context request gives back.
struct ContextInfo {
    bool created = false;
    std::string driverInfo;  ///< Contains "Software" on a software rasteriser.
    std::string error;
};

/// RGBA pixels, 8 bits a channel, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The screen and its GPU context.
class Display {
public:
    virtual ~Display() = default;
    /// The full screen in pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Asks for a GL ES context of one of the six profiles; on the real device this is
    /// answered at once, but the caller treats the answer as a notification.
    virtual ContextInfo requestContext(std::string_view profile) = 0;
    /// Shows the frame just drawn.
    virtual void present() = 0;
    /// Reads back the frame just drawn, as the child sees it.
    [[nodiscard]] virtual Pixels readPixels() const = 0;
};

/// Receives the device's input and activation, and draws each frame.
class Application {
public:
    virtual ~Application() = default;
    virtual void onEvent(const Event& event) = 0;
    /// One step of the 60-a-second loop.
    virtual void onFrame() = 0;
};

/// One device: the real one (SDL2) or the simulated one. Owns every service.
class Device {
public:
    virtual ~Device() = default;

    [[nodiscard]] virtual Profile profile() const = 0;
    /// The runtime's manufacturer string, e.g. "Linux", "Android Linux", "iOS".
    [[nodiscard]] virtual std::string manufacturer() const = 0;
    /// The device's language code, e.g. "en" or "es".
    [[nodiscard]] virtual std::string language() const = 0;

    virtual Clock& clock() = 0;
    virtual Timers& timers() = 0;
    virtual Random& random() = 0;
    virtual Storage& storage() = 0;
    virtual Display& display() = 0;

    /// Delivers pending events and due timers, then calls `onFrame` once.
    virtual void step(Application& app) = 0;
    /// Steps at 60 a second until `stop()`; the simulated device runs as fast as it can.
    virtual void run(Application& app) = 0;
    virtual void stop() = 0;
};

}  // namespace platform
