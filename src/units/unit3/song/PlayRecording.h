#pragma once

#include "base/Ref.h"
#include "units/unit3/song/SongFilm.h"

namespace velbric::media {
class MicRecorder;
}

namespace units::unit3::song {

/// The child's singing played back with the film, from when the film's picture runs (on iOS from
/// the film's start); the scene ends with whichever of the two ends first, or by back.
class PlayRecording : public SongFilm {
    VELBRIC_NODE(PlayRecording, "units.unit3.song::PlayRecording")
public:
    PlayRecording();
    /// Whether the singing has started to play.
    [[nodiscard]] bool playing() const { return _playing; }

protected:
    void filmEvent(int type) override;
    void endMedia() override;
    void onDispose() override;

private:
    void play();

    base::Ref<velbric::media::MicRecorder> _recorder;
    bool _playing = false;
};

}  // namespace units::unit3::song
