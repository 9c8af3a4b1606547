#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "platform/Extensions.h"
#include "platform/Signal.h"
#include "velbric/extensions/packagemanager/PackageManagerEvent.h"

namespace velbric::extensions::packagemanager {

/// The program's side of its Android package extension: lists the applications installed on
/// the device and starts one. Replies come later as events named after their reply code. A
/// device without the extension still makes the bridge, without a context. Owned by its caller.
class PackageManager : public base::Object {
public:
    static constexpr const char* kExtensionId = "com.velbric.ane.packagemanager";
    using Listener = std::function<void(const PackageManagerEvent&)>;

    PackageManager();
    [[nodiscard]] bool hasContext() const noexcept { return static_cast<bool>(_context); }

    void getSystemApps();
    void getUserApps();
    void getParamApp(const std::string& param);
    void runApp(const std::string& appId, bool close = true, const std::string& param = "",
                const std::string& value = "");

    /// Listens to the replies of code `type`; dropped with `owner`.
    platform::Signal<const PackageManagerEvent&>::Id addEventListener(std::string type, const base::Object* owner,
                                                                      Listener fn);
    void removeEventListener(platform::Signal<const PackageManagerEvent&>::Id id) { _events.remove(id); }

private:
    void call(std::string_view name, nlohmann::json arguments);
    void onStatus(std::string_view code, std::string_view level);

    base::Ref<platform::ExtensionContext> _context;
    platform::Signal<const PackageManagerEvent&> _events{"PackageManager.event"};
};

}  // namespace velbric::extensions::packagemanager
