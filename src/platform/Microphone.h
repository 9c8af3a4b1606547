#pragma once

#include <cstdint>
#include <vector>

#include "base/Bound.h"

namespace platform {

/// The device's default microphone: mono 32-bit float samples at 44,100 Hz, handed over in
/// blocks on the application's thread, between frames. Owned by the device.
class Microphone {
public:
    static constexpr int kRate = 44100;
    using Delivery = base::Bound<void(const std::vector<float>&)>;

    virtual ~Microphone() = default;
    /// Whether the device has a microphone that can be opened.
    [[nodiscard]] virtual bool available() const = 0;
    /// Opens the microphone (if it is not yet) and sends each block of samples to `delivery`.
    /// One receiver at a time; a new one replaces the old.
    virtual void start(Delivery delivery) = 0;
    /// Stops the deliveries and closes the microphone.
    virtual void stop() = 0;
    /// Loudness of the latest block, 0 to 100, for level meters.
    [[nodiscard]] virtual double activity() const = 0;
    /// Hands over what was captured since the last call. The device calls it before each frame.
    virtual void pump() = 0;
    /// The device tells the microphone when the application goes to the background (false) and
    /// comes back (true). What was heard before it went is still handed over; what is heard while
    /// it is away is dropped, never queued, so that a recording beside a song or a film, which
    /// pause meanwhile, stays in step with them.
    virtual void setActive(bool /*active*/) {}

protected:
    /// The level of a block: its peak on a 0 to 100 scale.
    static double levelOf(const std::vector<float>& block);
};

}  // namespace platform
