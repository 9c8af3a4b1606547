/*
 * Asks the camera extension for its answers through a context made once, at construction. Without
 * media or a context, both questions answer false.
 */
#include "velbric/extensions/camauthorization/CamAuthorization.h"

#include "base/Log.h"
#include "platform/Media.h"

namespace velbric::extensions::camauthorization {

CamAuthorization::CamAuthorization()
{
    base::log::guarded("CamAuthorization()", [this] {
        if (platform::hasMedia()) {
            _context = platform::media().extensions().create(kExtensionId);
        }
    });
}

bool CamAuthorization::isSupported()
{
    return _context && _context->answers("as_isSupported");
}

bool CamAuthorization::authorizationStatus()
{
    if (!_context) {
        return false;
    }
    nlohmann::json reply = nlohmann::json::object();
    (void)_context->call("as_authorizationStatus", {.reply = &reply});
    // The answer is read from the reply, not from the call's result. Only a JSON true counts: a
    // missing value, a number 1 or the text "true" gives false.
    return reply.contains("value") && reply["value"].is_boolean() && reply["value"].get<bool>();
}

}  // namespace velbric::extensions::camauthorization
