#pragma once

#include "base/Ref.h"
#include "platform/Extensions.h"

namespace velbric::extensions::camauthorization {

/// The program's side of its camera-authorisation extension: whether the program may use the
/// camera. A device without the extension still makes the bridge. Owned by its caller.
class CamAuthorization : public base::Object {
public:
    static constexpr const char* kExtensionId = "com.velbric.ane.camauthorization";

    CamAuthorization();
    /// True when the extension answers at all.
    [[nodiscard]] bool isSupported();
    /// What the extension writes into its reply's `value`; false when it writes nothing.
    [[nodiscard]] bool authorizationStatus();

private:
    base::Ref<platform::ExtensionContext> _context;
};

}  // namespace velbric::extensions::camauthorization
