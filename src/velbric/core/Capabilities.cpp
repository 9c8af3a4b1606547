/*
 * Derives the platform flags from words found in the manufacturer string, and asks the device
 * itself about camera and microphone.
 */
#include "velbric/core/Capabilities.h"

#include "platform/Device.h"

namespace velbric::core {

bool Capabilities::camera()
{
    return platform::hasDevice() && platform::device().hasCamera();
}

bool Capabilities::microphone()
{
    return platform::hasDevice() && platform::device().hasMicrophone();
}

void Capabilities::init(std::string_view manufacturer) noexcept
{
    auto has = [&](std::string_view word) { return manufacturer.find(word) != std::string_view::npos; };
    _iOS = has("iOS");
    // Must be set before the desktop test below, which reads it.
    _aNDROID = has("Android");
    // Linux counts as a desktop, unless it is Android's.
    _dESkTOP = has("Windows") || has("Macintosh") || (has("Linux") && !_aNDROID);
    // Set whatever the string says, so only `reset` clears it.
    _stageVideo = true;
}

void Capabilities::reset() noexcept
{
    _iOS = _aNDROID = _dESkTOP = _stageVideo = false;
}

}  // namespace velbric::core
