#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Extensions.h"
#include "platform/Microphone.h"

namespace platform {

namespace ffmpeg {
class VideoWriter;
}

/// The device side of the camera-recorder extension where the program runs on a computer:
/// "as_startCamera" opens the first camera at 640 x 480 and records it, in memory, into an MP4
/// file for the path given, with what the microphone hears meanwhile as its sound track when the
/// device has one; "as_stopCamera" ends the file and fills the byte array given with it, or
/// without one writes it whole to the path (throwing `base::Error` when the storage refuses, the
/// file before staying); "as_copyLastFrame" fills a byte array with the latest
/// picture for a 1024 x 512 texture (BGRA, picture in the top-left corner). While it records it
/// is the microphone's receiver, and it closes the microphone when it stops.
class CameraRecorderExtension : public ExtensionContext {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kTextureWidth = 1024;
    static constexpr int kTextureHeight = 512;
    static constexpr int kFps = 20;

    CameraRecorderExtension(Cameras& cameras, Microphone& microphone, const Clock& clock);
    ~CameraRecorderExtension() override;
    nlohmann::json call(std::string_view name, const ExtensionCall& call) override;
    void pump() override;
    /// In the background the recording pauses: the pictures and the sound of the time away are
    /// left out, and the pictures after it follow straight on, in step with the sound.
    void setActive(bool active) override;

private:
    void start(const std::string& path);
    void stop(std::vector<std::uint8_t>* into);

    Cameras& _cameras;
    Microphone& _microphone;
    const Clock& _clock;
    base::Ref<CameraFeed> _feed;
    bool _hearing = false;  // The microphone delivers to the recording.
    std::unique_ptr<ffmpeg::VideoWriter> _writer;
    std::string _path;
    double _started = 0;  // Moved on by the time away, which is not recorded.
    bool _away = false;
    double _awaySince = 0;
    std::uint64_t _written = 0;  // Serial of the last picture recorded.
};

/// The device side of the camera-authorisation extension: a camera that the device has counts
/// as permitted.
class CameraAuthorizationExtension : public ExtensionContext {
public:
    explicit CameraAuthorizationExtension(Cameras& cameras) : _cameras(cameras) {}
    nlohmann::json call(std::string_view name, const ExtensionCall& call) override;

private:
    Cameras& _cameras;
};

}  // namespace platform
