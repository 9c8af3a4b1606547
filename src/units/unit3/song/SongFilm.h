#pragma once

#include "base/Ref.h"
#include "units/unit3/song/SongScene.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit3::song {

/// A song scene over the song's film: the film plays once, whole, under the back button, and the
/// scene hears its news (its start, when its picture runs, its end) through `filmEvent`.
class SongFilm : public SongScene, public velbric::assets::VideoListener {
public:
    SongFilm();
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;

protected:
    void onAddedToStage() override;
    /// The film's news until the scene exits, by `VideoEvent` type.
    virtual void filmEvent(int type) = 0;
    /// Lets the film go on without the scene: no more news.
    void unhook();
    [[nodiscard]] velbric::assets::VideoTexture& film() const;

private:
    base::Ref<velbric::core::NodeGroup> _picture;
};

}  // namespace units::unit3::song
