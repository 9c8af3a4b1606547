#pragma once

#include "base/Object.h"
#include "base/Ref.h"

namespace platform {
class ExtensionContext;
}

namespace kidora::menu {

/// Hands the device's permission kit to `Permissions` when the device has one: a phone whose
/// user grants the camera, the microphone and storage at run time. A desktop has none (on Linux
/// an opened camera or microphone counts as permitted), so nothing is asked there. Made by the
/// application object at start-up; disposing it takes the kit back.
class DevicePermissions : public base::Object {
public:
    static constexpr const char* kExtensionId = "com.velbric.ane.permissions";

    DevicePermissions();

protected:
    void onDispose() override;

private:
    base::Ref<platform::ExtensionContext> _context;
};

}  // namespace kidora::menu
