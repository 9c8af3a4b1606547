/*
 * Plays the child's singing alongside the film. A film event starts the sound once, and the finish
 * of either the film or the recorder leads to exit(). endMedia() stops both, and onDispose() lets
 * go of the recorder before the base class cleans up.
 */
#include "units/unit3/song/PlayRecording.h"

#include "kidora/WorkSaver.h"
#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Capabilities.h"
#include "velbric/media/MicRecorder.h"

namespace units::unit3::song {

using velbric::assets::VideoEvent;

PlayRecording::PlayRecording() : _recorder(base::make<velbric::media::MicRecorder>(SongFiles::singing())) {}

void PlayRecording::filmEvent(int type)
{
    const int start = velbric::core::Capabilities::iOS() ? VideoEvent::NS_METADATA : VideoEvent::READY;
    if (type == start) {
        play();
    } else if (type == VideoEvent::FINISH) {
        exit();
    }
}

void PlayRecording::play()
{
    // A repeated start event would otherwise add the listener and start the sound again; after
    // disposal there is no recorder to play.
    if (_playing || !_recorder) {
        return;
    }
    _playing = true;
    _recorder->addEventListener(velbric::media::MicRecorder::AUDIO_FINISH, this, [this] { exit(); });
    if (const std::vector<std::uint8_t>* kept = kidora::WorkSaver::keptWork(SongFiles::singing())) {
        _recorder->playRecording(*kept, 1);  // Not on disk yet: the storage refused it this run.
    } else {
        _recorder->playAudioFile(1);
    }
}

void PlayRecording::endMedia()
{
    unhook();
    film().stop(false);
    if (_recorder) {
        _recorder->stopAudioFile();
        _recorder->clear();
    }
}

void PlayRecording::onDispose()
{
    // Nulling the reference makes a second call skip this, as play() and endMedia() then do too.
    if (_recorder) {
        _recorder->dispose();
        _recorder = nullptr;
    }
    SongFilm::onDispose();
}

}  // namespace units::unit3::song
