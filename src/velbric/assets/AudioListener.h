#pragma once

#include "velbric/assets/AudioEvent.h"

namespace velbric::assets {

/// Receives the events of the audios it listens to. Held weakly by them.
class AudioListener {
public:
    virtual void onAudioEvent(const AudioEvent& event) = 0;

protected:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;
    AudioListener& operator=(const AudioListener&) = default;
    ~AudioListener() = default;
};

}  // namespace velbric::assets
