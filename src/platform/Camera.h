#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Device.h"

namespace platform {

/// A camera as the device lists it. `position` is "front", "back" or "unknown".
struct CameraInfo {
    std::string name;
    std::string position;
};

/// An opened camera that delivers pictures. Owned by whoever opened it; closing it (or freeing
/// it) releases the device.
class CameraFeed : public base::Object {
public:
    /// The picture size the camera gives (it may differ from the size asked for).
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// The latest picture, RGBA; none before the first has arrived.
    virtual const Pixels* latest() = 0;
    /// Changes with every new picture.
    [[nodiscard]] virtual std::uint64_t serial() const = 0;
    virtual void close() = 0;
};

/// The device's cameras. Owned by the device.
class Cameras {
public:
    virtual ~Cameras() = default;
    [[nodiscard]] virtual std::vector<CameraInfo> list() = 0;
    /// Opens camera `index` of `list()` at about `width` x `height` and `fps` pictures a second.
    /// Throws `MediaError` when it cannot.
    virtual base::Ref<CameraFeed> open(std::size_t index, int width, int height, int fps) = 0;
};

}  // namespace platform
