/*
 * Connects the permission extension, where the platform can create one, to the static
 * `Permissions`: questions and requests go out through the two functions of the kit, and answers
 * come back as status events that are passed on to its listeners.
 */
#include "kidora/menu/DevicePermissions.h"

#include <string>
#include <vector>

#include "kidora/menu/Permissions.h"
#include "platform/Extensions.h"
#include "platform/Media.h"

namespace kidora::menu {
namespace {

nlohmann::json list(const std::vector<std::string>& permissions)
{
    // Starts as an array so that an empty list is sent as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& p : permissions) {
        out.push_back(p);
    }
    return out;
}

}  // namespace

DevicePermissions::DevicePermissions()
{
    if (!platform::hasMedia()) {
        return;
    }
    _context = platform::media().extensions().create(kExtensionId);
    if (!_context) {
        return;
    }
    _context->setOnStatus({this, [](std::string_view code, std::string_view level) {
                               if (code == "PERMISSIONS") {
                                   Permissions::changes().emit(std::string(level));
                               }
                           }});
    // The kit's functions hold the context weakly, so they do not keep it alive: once it is gone,
    // a status reads "unknown" and a request does nothing.
    base::Weak<platform::ExtensionContext> context(_context);
    Permissions::setKit({.status =
                             [context](const std::vector<std::string>& permissions) {
                                 base::Ref<platform::ExtensionContext> c = context.lock();
                                 return c ? c->call("status", {.arguments = list(permissions)}).get<std::string>()
                                          : std::string("unknown");
                             },
                         .request =
                             [context](const std::vector<std::string>& permissions) {
                                 if (base::Ref<platform::ExtensionContext> c = context.lock()) {
                                     c->call("request", {.arguments = list(permissions)});
                                 }
                             }});
}

void DevicePermissions::onDispose()
{
    // Without a context this object never set a kit, so there is none to take back.
    if (_context) {
        Permissions::setKit({});
        _context = nullptr;
    }
}

}  // namespace kidora::menu
