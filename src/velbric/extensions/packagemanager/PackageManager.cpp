/*
 * Sends named requests to the Android package extension and turns each status that comes back into
 * an event. Requests leave through call(), which hands no result to its caller; answers arrive in
 * onStatus(), which emits them on one signal shared by all reply codes.
 */
#include "velbric/extensions/packagemanager/PackageManager.h"

#include "base/Log.h"
#include "platform/Media.h"

namespace velbric::extensions::packagemanager {

PackageManager::PackageManager()
{
    base::log::guarded("PackageManager()", [this] {
        if (platform::hasMedia()) {
            _context = platform::media().extensions().create(kExtensionId);
        }
        // Without media, or when no context is made, no handler is set and the object stays
        // usable: its requests then do nothing.
        if (_context) {
            _context->setOnStatus(platform::ExtensionContext::StatusHandler(
                this, [this](std::string_view code, std::string_view level) { onStatus(code, level); }));
        }
    });
}

void PackageManager::call(std::string_view name, nlohmann::json arguments)
{
    // Without a context the request is dropped silently, so a caller that must know asks
    // hasContext() first.
    if (_context) {
        (void)_context->call(name, {.arguments = std::move(arguments)});
    }
}

void PackageManager::getSystemApps()
{
    call("GetSystemApps", nlohmann::json::array());
}

void PackageManager::getUserApps()
{
    call("GetUserApps", nlohmann::json::array());
}

void PackageManager::getParamApp(const std::string& param)
{
    call("GetParamApp", {param});
}

void PackageManager::runApp(const std::string& appId, bool close, const std::string& param, const std::string& value)
{
    // The values travel as a JSON array and are told apart by position alone, so their order must
    // stay.
    call("RunApp", {appId, close, param, value});
}

void PackageManager::onStatus(std::string_view code, std::string_view level)
{
    // The last argument turns parse exceptions off, so bad JSON yields a discarded value. A level
    // of "12" becomes the number 12, while "done" stays text.
    nlohmann::json param = nlohmann::json::parse(level, nullptr, false);
    if (param.is_discarded()) {
        param = std::string(level);
    }
    // A listener may drop the last reference to this object; the hold keeps it alive until emit()
    // returns.
    const base::Ref<PackageManager> hold(this);
    _events.emit(PackageManagerEvent(std::string(code), false, false, std::move(param)));
}

platform::Signal<const PackageManagerEvent&>::Id PackageManager::addEventListener(std::string type,
                                                                                  const base::Object* owner,
                                                                                  Listener fn)
{
    return _events.add(base::Bound<void(const PackageManagerEvent&)>(
        owner, [type = std::move(type), fn = std::move(fn)](const PackageManagerEvent& event) {
            // The signal calls its listeners for every code, so each one compares the type itself,
            // case included.
            if (event.type() == type) {
                fn(event);
            }
        }));
}

}  // namespace velbric::extensions::packagemanager
