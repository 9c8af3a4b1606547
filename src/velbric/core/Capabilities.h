#pragma once

#include <string_view>

namespace velbric::core {

/// Static facts about the device, read by the engine and the application. The stored facts are
/// false until start-up has made the game (the `GameLauncher` calls `init`).
class Capabilities {
public:
    Capabilities() = delete;

    [[nodiscard]] static bool iOS() noexcept { return _iOS; }
    [[nodiscard]] static bool aNDROID() noexcept { return _aNDROID; }
    /// Windows, macOS and Linux.
    [[nodiscard]] static bool dESkTOP() noexcept { return _dESkTOP; }
    /// Videos may use the hardware video surface.
    [[nodiscard]] static bool stageVideo() noexcept { return _stageVideo; }
    /// Whether the device has a default camera or microphone, asked anew on every read
    /// (false without a device).
    [[nodiscard]] static bool camera();
    [[nodiscard]] static bool microphone();

    /// Sets the four stored facts from the runtime's manufacturer string. // vbc_internal
    static void init(std::string_view manufacturer) noexcept;
    /// Back to before start-up, for a new run in the same process. // vbc_internal
    static void reset() noexcept;

private:
    static inline bool _iOS = false;
    static inline bool _aNDROID = false;
    static inline bool _dESkTOP = false;
    static inline bool _stageVideo = false;
};

}  // namespace velbric::core
