#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Media.h"

namespace platform::headless {

struct MediaOptions {
    Profile profile = Profile::Desktop;
    bool camera = true;
    bool microphone = true;
    int screenWidth = 1024;  ///< Pixels, for the simulated full-screen extension of Android.
    int screenHeight = 768;
    /// Android: the package names of the other applications on the phone, in the order the
    /// system lists them.
    std::vector<std::string> installedApps{};
    /// Android: what the user answers to the system's permission dialogs.
    bool grantPermissions = true;
};

/// The simulated device's media: sound mixed on the virtual clock, videos decoded inline, the
/// test tone and test picture for microphone and camera, and the extensions that the profile's
/// system would have.
std::unique_ptr<Media> makeMedia(const Clock& clock, const MediaOptions& options);

}  // namespace platform::headless
