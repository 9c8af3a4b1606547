#pragma once

#include "base/Ref.h"
#include "units/unit3/song/SongScene.h"
#include "velbric/assets/VideoListener.h"

namespace velbric::assets {
class Video;
}

namespace units::unit3::song {

/// The child's dance played back over the whole screen with the whole song, which starts once,
/// when the video's picture runs; back to a new hub at the video's end or by back, the song fading.
class PlayVideo : public SongScene, public velbric::assets::VideoListener {
    VELBRIC_NODE(PlayVideo, "units.unit3.song::PlayVideo")
public:
    /// Seconds the song fades out over as the scene leaves.
    static constexpr double kFadeOut = 0.5;

    PlayVideo();
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;
    [[nodiscard]] velbric::assets::Video* video() const { return _video.get(); }

protected:
    void onAddedToStage() override;
    void endMedia() override;
    void onDispose() override;

private:
    base::Ref<velbric::assets::Video> _video;
    bool _singing = false;
};

}  // namespace units::unit3::song
