#include "units/unit3/song/SongFilm.h"

#include "units/shared/VideoScreen.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"

namespace units::unit3::song {

SongFilm::SongFilm() = default;

velbric::assets::VideoTexture& SongFilm::film() const
{
    return *data().video_mkds_uni07_sng01();
}

void SongFilm::onAddedToStage()
{
    // The film lies under the back button.
    _picture = base::make<velbric::core::NodeGroup>();
    addNode(_picture);
    addBack();
    film().setListener(this);
    shared::showVideo(*_picture, film());
    film().setVolume(1);  // The film has no sound of its own; the song plays beside it.
    units::unit3::KidoraScene::onAddedToStage();
}

void SongFilm::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    if (!exited()) {
        filmEvent(event.type());
    }
}

void SongFilm::unhook()
{
    film().setListener(nullptr);
}

}  // namespace units::unit3::song
