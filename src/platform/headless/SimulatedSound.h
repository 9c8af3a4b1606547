#pragma once

#include <vector>

#include "platform/Device.h"
#include "platform/Sound.h"

namespace platform::headless {

/// The simulated device's sound: mixed on the virtual clock, so a sound of two seconds ends after
/// two simulated seconds, and tests can read the very samples a speaker would have played.
/// Owned by the simulated device.
class SimulatedSound : public Sound {
public:
    explicit SimulatedSound(const Clock& clock);

    [[nodiscard]] bool hasDevice() const override { return true; }
    void pump() override;

    /// Keeps what is mixed from now on, for `takeOutput` (off by default: a long run would grow it).
    void setCapture(bool capture);
    /// The stereo frames mixed since the last call.
    std::vector<float> takeOutput();

private:
    const Clock& _clock;
    double _origin;
    bool _capture = false;
    std::vector<float> _output;
};

}  // namespace platform::headless
