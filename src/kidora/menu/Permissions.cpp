/*
 * Keeps one kit for the whole program and passes each question on to it; before setKit() has run,
 * a status is "unknown" and a request does nothing.
 */
#include "kidora/menu/Permissions.h"

namespace kidora::menu {

void Permissions::setKit(Kit kit)
{
    _kit = std::move(kit);
}

bool Permissions::supported()
{
    return static_cast<bool>(_kit.status);
}

std::string Permissions::status(const std::vector<std::string>& permissions)
{
    return _kit.status ? _kit.status(permissions) : "unknown";
}

void Permissions::request(const std::vector<std::string>& permissions)
{
    if (_kit.request) {
        _kit.request(permissions);
    }
}

platform::Signal<const std::string&>& Permissions::changes()
{
    // Made at the first call, so a listener can be added before any kit is set.
    static platform::Signal<const std::string&> signal("Permissions.changes");
    return signal;
}

}  // namespace kidora::menu
