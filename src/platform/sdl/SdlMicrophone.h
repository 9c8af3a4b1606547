#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Microphone.h"

namespace platform::sdl {

/// The default capture device through SDL2. Its thread queues the samples; `pump` hands them
/// over on the application's thread; in the background it drops them. Without a capture device it
/// is simply not available.
/// Owned by the real device.
class SdlMicrophone : public Microphone {
public:
    SdlMicrophone();
    ~SdlMicrophone() override;

    [[nodiscard]] bool available() const override { return _available; }
    void start(Delivery delivery) override;
    void stop() override;
    [[nodiscard]] double activity() const override { return _activity; }
    void pump() override;
    void setActive(bool active) override;

private:
    static void capture(void* user, std::uint8_t* stream, int bytes);

    bool _available = false;
    std::uint32_t _device = 0;
    double _activity = 0;
    Delivery _delivery;
    std::mutex _lock;
    std::vector<std::vector<float>> _queue;
    bool _away = false;  // Under `_lock`: the capture thread drops what it hears meanwhile.
};

}  // namespace platform::sdl
