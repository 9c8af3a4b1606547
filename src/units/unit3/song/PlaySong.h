#pragma once

#include "units/unit3/song/SongFilm.h"

namespace units::unit3::song {

/// The song to hear and sing along with: the film with the whole song, from the film's start.
/// Watched to its end, it marks the song heard, which opens the hub's other buttons; back leaves
/// without the mark.
class PlaySong : public SongFilm {
    VELBRIC_NODE(PlaySong, "units.unit3.song::PlaySong")
public:
    /// Seconds the song fades out over as the scene leaves.
    static constexpr double kFadeOut = 0.5;

protected:
    void onAddedToStage() override;
    void filmEvent(int type) override;
    void endMedia() override;

private:
    bool _singing = false;
};

}  // namespace units::unit3::song
