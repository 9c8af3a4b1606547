#pragma once

#include "platform/Camera.h"

namespace platform::headless {

/// The simulated device's one front camera: a test picture of colour bands with a white bar
/// that crosses it every two seconds, made on the virtual clock at the asked rate. `present`
/// false makes a device without a camera. Owned by the simulated device.
class SimulatedCameras : public Cameras {
public:
    SimulatedCameras(const Clock& clock, bool present) : _clock(clock), _present(present) {}
    [[nodiscard]] std::vector<CameraInfo> list() override;
    base::Ref<CameraFeed> open(std::size_t index, int width, int height, int fps) override;

    /// The test picture at `time`: what the camera shows then.
    static void draw(Pixels& picture, double time);

private:
    const Clock& _clock;
    bool _present;
};

}  // namespace platform::headless
