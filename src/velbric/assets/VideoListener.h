#pragma once

#include "velbric/assets/VideoEvent.h"

namespace velbric::assets {

/// Receives the events of the videos it listens to. Held weakly by them.
class VideoListener {
public:
    virtual void onVideoEvent(const VideoEvent& event) = 0;

protected:
    VideoListener() = default;
    VideoListener(const VideoListener&) = default;
    VideoListener& operator=(const VideoListener&) = default;
    ~VideoListener() = default;
};

}  // namespace velbric::assets
