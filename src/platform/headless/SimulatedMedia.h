#pragma once

#include <memory>

#include "platform/Media.h"

namespace platform::headless {

struct MediaOptions {
    Profile profile = Profile::Desktop;
    bool camera = true;
    bool microphone = true;
    int screenWidth = 1024;  ///< Pixels, for the simulated full-screen extension of Android.
    int screenHeight = 768;
};

/// The simulated device's media: sound mixed on the virtual clock, videos decoded inline, the
/// test tone and test picture for microphone and camera, and the extensions that the profile's
/// system would have.
std::unique_ptr<Media> makeMedia(const Clock& clock, const MediaOptions& options);

}  // namespace platform::headless
