#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "platform/Extensions.h"
#include "platform/Signal.h"

namespace velbric::extensions::camrecorder {

/// The program's side of its camera-recorder extension: records the camera into a video file,
/// which it hands to its caller to keep, and hands out the latest camera picture as the pixels of
/// a 1024 x 512 texture (blue, green, red, alpha; the 640 x 480 picture in its top-left corner).
/// A device without the extension still makes the bridge, which then says it is not supported.
/// Owned by its caller.
class CamRecorder : public base::Object {
public:
    static constexpr const char* kExtensionId = "com.velbric.ane.camrecorder";
    static constexpr const char* CAMERA_UPDATED_EVENT = "CAMERA_UPDATED_EVENT";
    static constexpr const char* SHOW_MESSAGE = "SHOW_MESSAGE";

    CamRecorder();
    /// True when the extension answers at all (whatever it answers).
    [[nodiscard]] bool isSupported();
    void startCamera(const std::string& path);
    /// Ends the recording and hands out its whole file; none when no recording ran. Nothing is
    /// written: the caller keeps it.
    [[nodiscard]] std::vector<std::uint8_t> stopCamera();
    /// The latest picture, or none when there is none.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> getFrameByteArray();

    /// Listens to CAMERA_UPDATED_EVENT; dropped with `owner`.
    platform::Signal<>::Id addUpdateListener(const base::Object* owner, std::function<void()> fn);

private:
    void onStatus(std::string_view code, std::string_view level);

    base::Ref<platform::ExtensionContext> _context;
    platform::Signal<> _updates{"CamRecorder.event"};
};

}  // namespace velbric::extensions::camrecorder
