#pragma once

#include <cstdint>

#include "platform/Device.h"
#include "platform/Sound.h"

namespace platform::sdl {

/// Sound on SDL2's audio device: the device's thread pulls the mix. When no device can be opened,
/// the mix runs on the clock without output, so sounds still take their time and end.
/// Owned by the real device.
class SdlSound : public Sound {
public:
    explicit SdlSound(const Clock& clock);
    ~SdlSound() override;

    [[nodiscard]] bool hasDevice() const override { return _device != 0; }
    void pump() override;

private:
    const Clock& _clock;
    double _origin;
    std::uint32_t _device = 0;
};

}  // namespace platform::sdl
