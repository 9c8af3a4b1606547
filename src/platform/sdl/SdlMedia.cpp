/*
 * Assembles the media from SDL sound, an SDL microphone and V4L2 cameras, with video on threads.
 */
#include "platform/sdl/SdlMedia.h"

#include "platform/sdl/SdlMicrophone.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/V4l2Cameras.h"

namespace platform::sdl {

// `SdlSound` keeps a reference to `clock`, so the clock must outlive the result.
std::unique_ptr<Media> makeMedia(const Clock& clock)
{
    Media::Parts parts;
    parts.sound = std::make_unique<SdlSound>(clock);
    parts.microphone = std::make_unique<SdlMicrophone>();
    parts.cameras = std::make_unique<V4l2Cameras>();
    parts.threadedVideo = true;
    return std::make_unique<Media>(clock, std::move(parts));
}

}  // namespace platform::sdl
