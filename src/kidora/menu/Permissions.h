#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace kidora::menu {

/// The device's runtime permissions as the catalogue asks for them: camera, microphone and
/// storage. A device whose permissions are granted by the user at run time hands in its kit;
/// without one (the desktop, where an opened camera or microphone counts as permitted) the kit
/// reports itself unsupported and nothing is asked. Statuses are "authorised", "denied",
/// "not_determined", "should_explain", "restricted" and "unknown".
class Permissions {
public:
    Permissions() = delete;

    static constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* kCamera = "android.permission.CAMERA";
    static constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";
    /// The three, in the order in which the catalogue asks for them.
    [[nodiscard]] static std::vector<std::string> all() { return {kStorage, kCamera, kMicrophone}; }

    struct Kit {
        /// The status of one permission, or of a list as a whole.
        std::function<std::string(const std::vector<std::string>& permissions)> status;
        /// Shows the system's dialogs; the outcome comes through `changes()`.
        std::function<void(const std::vector<std::string>& permissions)> request;
    };
    static void setKit(Kit kit);
    [[nodiscard]] static bool supported();
    /// "unknown" without a kit.
    [[nodiscard]] static std::string status(const std::vector<std::string>& permissions);
    static void request(const std::vector<std::string>& permissions);
    /// Sent with the new status when the user answered the system's dialogs.
    static platform::Signal<const std::string&>& changes();

private:
    static inline Kit _kit;
};

}  // namespace kidora::menu
