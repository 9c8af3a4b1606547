#pragma once

#include <memory>

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Documents.h"
#include "platform/Extensions.h"
#include "platform/Http.h"
#include "platform/Microphone.h"
#include "platform/Sound.h"
#include "platform/VideoStream.h"
#include "platform/Zip.h"

namespace platform {

/// The device's sound, video, microphone, cameras, documents, extensions, downloads and archives,
/// one set per device.
/// The device makes it and pumps it at the start of every step, before timers, so that what the
/// workers and the sound thread have done reaches the application between frames.
///
/// There is one at a time; the engine reaches it through `platform::media()`.
class Media {
public:
    struct Parts {
        std::unique_ptr<Sound> sound;
        std::unique_ptr<Microphone> microphone;
        std::unique_ptr<Cameras> cameras;
        bool threadedVideo = true;
    };
    Media(const Clock& clock, Parts parts);
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    ~Media();

    [[nodiscard]] Sound& sound() { return *_sound; }
    [[nodiscard]] VideoPlayback& video() { return *_video; }
    [[nodiscard]] Microphone& microphone() { return *_microphone; }
    [[nodiscard]] Cameras& cameras() { return *_cameras; }
    [[nodiscard]] Documents& documents() { return _documents; }
    [[nodiscard]] Extensions& extensions() { return _extensions; }
    [[nodiscard]] Http& http() { return *_http; }
    [[nodiscard]] Zip& zip() { return *_zip; }

    void pump();
    /// The application went to the background (false) or came back (true): the microphone and
    /// the camera recorder drop what they hear and see meanwhile. The device calls it as it
    /// tells the application.
    void setActive(bool active);

private:
    std::unique_ptr<Sound> _sound;
    std::unique_ptr<Microphone> _microphone;
    std::unique_ptr<Cameras> _cameras;
    std::unique_ptr<VideoPlayback> _video;
    Documents _documents;
    Extensions _extensions;
    std::unique_ptr<Http> _http;
    std::unique_ptr<Zip> _zip;
};

/// The media of the device in use. Throws `base::Error` when there is none.
[[nodiscard]] Media& media();
[[nodiscard]] bool hasMedia() noexcept;

}  // namespace platform
