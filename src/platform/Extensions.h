#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"

namespace platform {

/// The arguments of one call into a device extension: plain values, plus the two kinds of
/// out-parameter that extensions fill (a byte array, a reply object).
struct ExtensionCall {
    nlohmann::json arguments = nlohmann::json::array();
    std::vector<std::uint8_t>* bytes = nullptr;
    nlohmann::json* reply = nullptr;
};

/// A device extension's context: named calls answered at once, and status events (a code and a
/// level text) delivered later on the application's thread. Owned by the bridge that asked for it.
class ExtensionContext : public base::Object {
public:
    using StatusHandler = base::Bound<void(std::string_view code, std::string_view level)>;

    /// Throws `base::Error` for a call the extension does not know.
    virtual nlohmann::json call(std::string_view name, const ExtensionCall& call) = 0;
    /// Whether the extension takes the call `name` (made without arguments); false when it throws.
    [[nodiscard]] bool answers(std::string_view name);
    void setOnStatus(StatusHandler handler) { _onStatus = std::move(handler); }
    /// Work between frames (a recorder takes the camera's new picture). The device calls it.
    virtual void pump() {}
    /// The application went to the background (false) or came back (true). The device calls it.
    virtual void setActive(bool /*active*/) {}

protected:
    void status(std::string_view code, std::string_view level) { _onStatus(code, level); }

private:
    StatusHandler _onStatus;
};

/// Finds the device's extensions by id. Owned by the device.
class Extensions {
public:
    using Factory = std::function<base::Ref<ExtensionContext>()>;
    virtual ~Extensions() = default;
    /// The extension's context, or none when the device has no such extension.
    virtual base::Ref<ExtensionContext> create(std::string_view id);
    /// Makes extension `id` available; a test or a device adds its own.
    void provide(std::string id, Factory factory);
    /// Pumps every context still in use.
    void pump();
    /// Tells every context still in use that the application went away or came back.
    void setActive(bool active);

private:
    void each(const std::function<void(ExtensionContext&)>& fn);

    std::vector<std::pair<std::string, Factory>> _factories;
    std::vector<base::Weak<ExtensionContext>> _live;
};

}  // namespace platform
