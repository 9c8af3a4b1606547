/*
 * Runs the film with the whole song: the film's metadata event starts the sound, and its finish
 * marks the song heard and exits. Leaving earlier skips the mark, since only the finish branch
 * sets it.
 */
#include "units/unit3/song/PlaySong.h"

#include <exception>

#include "base/Log.h"
#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"

namespace units::unit3::song {

using velbric::assets::VideoEvent;

void PlaySong::onAddedToStage()
{
    data().audio_music_songall()->loadResources();
    SongFilm::onAddedToStage();
}

void PlaySong::filmEvent(int type)
{
    if (type == VideoEvent::NS_METADATA && !_singing) {
        _singing = true;
        data().audio_music_songall()->play();
    } else if (type == VideoEvent::FINISH) {
        // A standard exception from the mark is logged and goes no further, so exit() is still
        // reached.
        try {
            SongFiles::markHeard();
        } catch (const std::exception& e) {
            base::log::error(std::string("The song could not be marked as heard: ") + e.what());
        }
        exit();
    }
}

void PlaySong::endMedia()
{
    unhook();
    film().pause(true);
    data().audio_music_songall()->stop(kFadeOut);
}

}  // namespace units::unit3::song
