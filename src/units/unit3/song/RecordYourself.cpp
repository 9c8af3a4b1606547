/*
 * Plays a film with the tune beside it while a microphone recorder fills an in-memory take. The
 * film's metadata event starts recorder and tune together, update drains the recorder once a
 * frame, and exit, by back or at the film's finish, reaches endMedia, which stores the take. After
 * that _recorder is null, so each method tests it first.
 */
#include "units/unit3/song/RecordYourself.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/media/MicRecorder.h"

namespace units::unit3::song {

using velbric::assets::VideoEvent;

RecordYourself::RecordYourself() : _recorder(base::make<velbric::media::MicRecorder>(SongFiles::singing()))
{
    _recorder->setInMemory(true);  // Kept through the work saver at the end.
}

void RecordYourself::onAddedToStage()
{
    data().audio_music_songinstrumental()->loadResources();
    SongFilm::onAddedToStage();
}

void RecordYourself::update(double elapsed)
{
    SongFilm::update(elapsed);
    if (_recorder) {
        _recorder->saveFrame();
    }
}

void RecordYourself::filmEvent(int type)
{
    // The _recording flag lets just the first metadata event through, so a repeated one cannot
    // restart the recorder or the tune in mid-take.
    if (type == VideoEvent::NS_METADATA && !_recording && _recorder) {
        _recording = true;
        _recorder->startRecorder();
        data().audio_music_songinstrumental()->play();
    } else if (type == VideoEvent::FINISH) {
        exit();
    }
}

void RecordYourself::endMedia()
{
    // The tune plays on until the switch.
    unhook();
    film().stop(false);
    if (_recorder) {
        _recorder->stopRecorder();  // What is still queued is recorded,
        std::vector<std::uint8_t> take = _recorder->takeRecording();
        if (!take.empty()) {
            SongFiles::keep(SongFiles::singing(), std::move(take));  // and the whole take replaces the last one.
        }
        _recorder->dispose();
        _recorder = nullptr;
    }
}

void RecordYourself::onDispose()
{
    // Still set when the scene is disposed without passing through endMedia; the take is then
    // dropped unsaved.
    if (_recorder) {
        _recorder->dispose();
        _recorder = nullptr;
    }
    SongFilm::onDispose();
}

}  // namespace units::unit3::song
