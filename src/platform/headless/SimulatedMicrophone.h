#pragma once

#include "platform/Device.h"
#include "platform/Microphone.h"

namespace platform::headless {

/// The simulated microphone hears a steady 440 Hz tone at half level, delivered on the virtual
/// clock in blocks of 2048 samples, so a recording of s seconds holds s * 44,100 samples; the
/// seconds that the application spends in the background are not heard.
/// `present` false makes a device without a microphone. Owned by the simulated device.
class SimulatedMicrophone : public Microphone {
public:
    static constexpr std::size_t kBlock = 2048;
    static constexpr double kFrequency = 440;
    static constexpr float kLevel = 0.5F;

    SimulatedMicrophone(const Clock& clock, bool present) : _clock(clock), _present(present) {}

    [[nodiscard]] bool available() const override { return _present; }
    void start(Delivery delivery) override;
    void stop() override;
    [[nodiscard]] double activity() const override { return _activity; }
    void pump() override;
    void setActive(bool active) override;

    /// The sample at index `n` of what the microphone hears.
    static float sample(std::uint64_t n);

private:
    const Clock& _clock;
    bool _present;
    bool _open = false;
    double _opened = 0;  // Moved on by the time away, which is not heard.
    bool _away = false;
    double _awaySince = 0;
    std::uint64_t _delivered = 0;  // Samples since the microphone opened.
    double _activity = 0;
    Delivery _delivery;
};

}  // namespace platform::headless
