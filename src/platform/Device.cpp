/*
 * Keeps the one current device in a global pointer, set by the constructor and cleared by the
 * destructor, through which device() finds it.
 */
#include "platform/Device.h"

#include "base/Error.h"

namespace platform {
namespace {

Device* gDevice = nullptr;

}  // namespace

std::string_view manufacturerOf(Profile profile) noexcept
{
    switch (profile) {
        case Profile::Desktop:
            return "Linux";
        case Profile::Android:
            return "Android Linux";
        case Profile::Ios:
            return "iOS";
    }
    return "Linux";
}

Device::Device()
{
    // Throwing here leaves the first device registered, since no destructor runs for an object
    // whose constructor threw.
    if (gDevice != nullptr) {
        throw base::Error("Device.Device()", "A device exists already");
    }
    gDevice = this;
}

Device::~Device()
{
    if (gDevice == this) {
        gDevice = nullptr;
    }
}

Device& device()
{
    if (gDevice == nullptr) {
        throw base::Error("platform.device()", "No device");
    }
    return *gDevice;
}

bool hasDevice() noexcept
{
    return gDevice != nullptr;
}

}  // namespace platform
