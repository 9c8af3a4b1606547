/*
 * Builds the device's set of media parts and publishes it through one global pointer, which
 * `media()` hands out and the destructor clears. The constructor takes sound, microphone and
 * cameras ready-made and creates the rest around them. From then on `pump` and `setActive` pass
 * each call on to the parts concerned.
 */
#include "platform/Media.h"

#include "base/Error.h"
#include "platform/CameraExtensions.h"
#include "platform/CurlHttp.h"
#include "platform/LibZip.h"

namespace platform {
namespace {

Media* gMedia = nullptr;

}  // namespace

Media::Media(const Clock& clock, Parts parts)
    : _sound(std::move(parts.sound)),
      _microphone(std::move(parts.microphone)),
      _cameras(std::move(parts.cameras)),
      _video(std::make_unique<VideoPlayback>(clock, _sound.get(), parts.threadedVideo)),
      _http(std::make_unique<CurlHttp>()),
      _zip(std::make_unique<LibZip>())
{
    // A constructor that throws never runs `~Media`, so the first media stays registered.
    if (gMedia != nullptr) {
        throw base::Error("Media.Media()", "Media exist already");
    }
    gMedia = this;
    // The factories hold references to the parts themselves, so the parts and `clock` must outlive
    // every call of them.
    Cameras& cameras = *_cameras;
    Microphone& microphone = *_microphone;
    _extensions.provide("com.velbric.ane.camrecorder", [&cameras, &microphone, &clock] {
        return base::make<CameraRecorderExtension>(cameras, microphone, clock);
    });
    _extensions.provide("com.velbric.ane.camauthorization",
                        [&cameras] { return base::make<CameraAuthorizationExtension>(cameras); });
}

Media::~Media()
{
    if (gMedia == this) {
        gMedia = nullptr;
    }
}

void Media::pump()
{
    _sound->pump();
    _video->pump();
    _microphone->pump();
    _extensions.pump();
    _http->pump();
    _zip->pump();
}

void Media::setActive(bool active)
{
    _microphone->setActive(active);
    _extensions.setActive(active);
}

Media& media()
{
    if (gMedia == nullptr) {
        throw base::Error("platform.media()", "No device");
    }
    return *gMedia;
}

bool hasMedia() noexcept
{
    return gMedia != nullptr;
}

}  // namespace platform
