/*
 * Records a camera, and the microphone where there is one, into a video file, driven by named
 * calls and by pump(). Starting opens the feed and the writer, a pump hands a new picture to the
 * writer with its time since the start, and stopping finishes the file. These steps share the
 * feed, the writer and the start time, and time in the background is taken out by moving the start
 * forward. A second, smaller extension answers whether there is a camera.
 */
#include "platform/CameraExtensions.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "platform/Sound.h"
#include "platform/WholeFile.h"
#include "platform/ffmpeg/VideoWriter.h"

namespace platform {
namespace {

[[noreturn]] void unknown(std::string_view extension, std::string_view name)
{
    throw base::Error(std::string(extension) + ".call()", "Unknown call", name);
}

}  // namespace

CameraRecorderExtension::CameraRecorderExtension(Cameras& cameras, Microphone& microphone, const Clock& clock)
    : _cameras(cameras), _microphone(microphone), _clock(clock)
{
}

CameraRecorderExtension::~CameraRecorderExtension()
{
    // Finishing the file can throw, and an exception leaving a destructor would end the program.
    base::log::guarded("CameraRecorder.stop()", [this] { stop(nullptr); });
}

nlohmann::json CameraRecorderExtension::call(std::string_view name, const ExtensionCall& call)
{
    if (name == "as_isSupported") {
        return !_cameras.list().empty();
    }
    if (name == "as_startCamera") {
        start(call.arguments.at(0).get<std::string>());
        return nullptr;
    }
    if (name == "as_stopCamera") {
        stop(call.bytes);
        return nullptr;
    }
    if (name == "as_copyLastFrame") {
        const Pixels* picture = _feed ? _feed->latest() : nullptr;
        if (call.bytes == nullptr || picture == nullptr) {
            return nullptr;
        }
        std::vector<std::uint8_t>& out = *call.bytes;
        out.assign(static_cast<std::size_t>(kTextureWidth) * kTextureHeight * 4, 0);
        const int w = std::min(picture->width, kWidth);
        const int h = std::min(picture->height, kHeight);
        for (int y = 0; y < h; ++y) {
            // Source rows are stepped by the full picture width even when cropped: a 1280-pixel
            // picture has rows 5120 bytes apart, of which 640 pixels go into rows 4096 bytes
            // apart.
            const std::uint8_t* from = picture->rgba.data() + static_cast<std::size_t>(y) * picture->width * 4;
            std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * kTextureWidth * 4;
            for (int x = 0; x < w; ++x) {
                to[x * 4 + 0] = from[x * 4 + 2];
                to[x * 4 + 1] = from[x * 4 + 1];
                to[x * 4 + 2] = from[x * 4 + 0];
                to[x * 4 + 3] = from[x * 4 + 3];
            }
        }
        return nullptr;
    }
    unknown("CameraRecorder", name);
}

void CameraRecorderExtension::start(const std::string& path)
{
    // Ends a running recording first, while _path still names its file.
    stop(nullptr);
    if (_cameras.list().empty()) {
        status("SHOW_MESSAGE", "no camera");
        return;
    }
    _feed = _cameras.open(0, kWidth, kHeight, kFps);
    const bool hear = _microphone.available();
    _writer = std::make_unique<ffmpeg::VideoWriter>(path, _feed->width(), _feed->height(), kFps,
                                                    hear ? Microphone::kRate : 0);
    _path = path;
    // Left at 10 and started at 12, the recording counts from 10; returning at 15 adds 5, so a
    // picture at 15 gets time 0.
    _started = _away ? _awaySince : _clock.now();
    _written = 0;
    if (hear) {
        // The first sample heard is the sound at the recording's start: the tracks keep in step.
        _hearing = true;
        _microphone.start(Microphone::Delivery(this, [this](const std::vector<float>& block) {
            if (_writer) {
                _writer->writeSound(block);
            }
        }));
    }
}

void CameraRecorderExtension::stop(std::vector<std::uint8_t>* into)
{
    // The microphone is stopped before the writer is finished, and only if this recording started
    // it.
    if (_hearing) {
        _hearing = false;
        _microphone.stop();
    }
    if (_writer) {
        // Takes a last new picture while _writer is still set, since pump() does nothing without
        // it.
        pump();
        auto writer = std::move(_writer);
        std::vector<std::uint8_t> file = writer->finish();
        if (into != nullptr) {
            *into = std::move(file);
        } else {
            writeWhole(_path, file, "CameraRecorder.stop()");  // Whole in place of the one before, or not at all.
        }
    }
    if (_feed) {
        _feed->close();
        _feed = nullptr;
    }
}

void CameraRecorderExtension::setActive(bool active)
{
    if (active == !_away) {
        return;
    }
    if (!active) {
        pump();  // The last picture before the time away.
        _away = true;
        _awaySince = _clock.now();
        return;
    }
    _away = false;
    // Started at 2 and away from 10 to 15, the start becomes 7: a picture at 16 gets time 9,
    // following 8 at leaving.
    _started += _clock.now() - _awaySince;
}

void CameraRecorderExtension::pump()
{
    if (!_feed || !_writer || _away) {
        return;
    }
    const Pixels* picture = _feed->latest();
    if (picture != nullptr && _feed->serial() != _written) {
        _written = _feed->serial();
        _writer->write(*picture, _clock.now() - _started);
        status("CAMERA_UPDATED_EVENT", "");
    }
}

nlohmann::json CameraAuthorizationExtension::call(std::string_view name, const ExtensionCall& call)
{
    if (name == "as_isSupported") {
        return true;
    }
    if (name == "as_authorizationStatus") {
        // The answer travels in the reply; the returned value stays null.
        if (call.reply != nullptr) {
            (*call.reply)["value"] = !_cameras.list().empty();
        }
        return nullptr;
    }
    unknown("CameraAuthorization", name);
}

}  // namespace platform
