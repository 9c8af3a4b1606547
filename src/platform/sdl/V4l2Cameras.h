#pragma once

#include "platform/Camera.h"

namespace platform::sdl {

/// The cameras of a Linux machine through V4L2 (/dev/video*), captured on a worker thread in
/// YUYV and converted to RGBA. A webcam of a desktop faces its user, so each counts as "front".
/// Owned by the real device.
class V4l2Cameras : public Cameras {
public:
    [[nodiscard]] std::vector<CameraInfo> list() override;
    base::Ref<CameraFeed> open(std::size_t index, int width, int height, int fps) override;

private:
    std::vector<std::string> _paths;  // Of the cameras `list()` gave.
};

}  // namespace platform::sdl
