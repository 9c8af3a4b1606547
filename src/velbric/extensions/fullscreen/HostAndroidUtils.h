#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "platform/Extensions.h"
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsDisplayMetrics.h"

namespace velbric::extensions::fullscreen {

/// The program's side of its Android full-screen extension: immersive mode and the screen size
/// in pixels. Everywhere but Android it is inert: each operation returns its empty result at
/// once. Static; the extension's context is made on first need and kept.
class HostAndroidUtils {
public:
    static constexpr const char* kExtensionId = "com.velbric.ane.fullscreen";

    /// Fails: the class has static members only.
    HostAndroidUtils();

    /// The device's manufacturer text contains "Android".
    [[nodiscard]] static bool isSupported();
    static void setUIVisibility(std::int32_t flags);
    /// An empty colour fails on Android with "Parameter color cannot be null.".
    static void setStatusBarColor(std::string_view color);
    static void setBrightness(double value);
    [[nodiscard]] static std::int32_t screenWidth();
    [[nodiscard]] static std::int32_t screenHeight();
    [[nodiscard]] static std::optional<data::HostAndroidUtilsDisplayMetrics> displayMetrics();
    [[nodiscard]] static std::int32_t systemVersion();
    /// None when the answer is not a list of integers; empty off Android.
    [[nodiscard]] static std::optional<std::vector<std::int32_t>> supportedUIFlags();
    [[nodiscard]] static bool isStatusBarColorSupported();
    [[nodiscard]] static bool isImmersiveFullScreenSupported();
    /// Android's immersive full screen, where the device supports it; nothing elsewhere. Start-up
    /// and every return to the foreground ask for it, since Android shows the bars again.
    static void hideSystemBars(std::string_view manufacturer);
    static void dispose();
    [[nodiscard]] static std::string version() { return "1.0.0"; }
    [[nodiscard]] static bool logEnabled() noexcept { return _logEnabled; }
    static void setLogEnabled(bool enabled) noexcept { _logEnabled = enabled; }

private:
    /// The context, made if need be; none off Android or when the device has no such extension.
    static platform::ExtensionContext* context();
    static nlohmann::json call(std::string_view name, nlohmann::json arguments = nlohmann::json::array());
    static void log(std::string_view text);

    /// Kept for the whole run, and never freed at exit, when the release pool may be gone.
    static base::Ref<platform::ExtensionContext>& held();
    static inline bool _logEnabled = false;
};

}  // namespace velbric::extensions::fullscreen
