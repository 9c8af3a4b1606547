/*
 * Shows the dance file as a video and plays the whole song over it. The video reports to this
 * scene as its listener: its first start event sets off the song, its finish exits, and endMedia()
 * fades the song and releases the video.
 */
#include "units/unit3/song/PlayVideo.h"

#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Video.h"
#include "velbric/assets/VideoEvent.h"

namespace units::unit3::song {

using velbric::assets::VideoEvent;

// On the device's video surface, which only a scene drawn natively shows.
PlayVideo::PlayVideo() : SongScene(true) {}

void PlayVideo::onAddedToStage()
{
    velbric::assets::VideoLocales locales;
    locales["en"] = velbric::assets::VideoLocale{.file = SongFiles::dance()};
    _video = base::make<velbric::assets::Video>("video", "", std::move(locales), "en");
    _video->setListener(this);
    // Loaded before the video plays, because the video's first start event plays this song.
    data().audio_music_songall()->loadResources();
    _video->play();
    addBack();
    units::unit3::KidoraScene::onAddedToStage();
}

void PlayVideo::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    // A late start event must not set off the song once the scene is leaving.
    if (exited()) {
        return;
    }
    // Either event may come first; the flag lets just one start the song.
    if ((event.type() == VideoEvent::READY || event.type() == VideoEvent::NS_PLAY_START) && !_singing) {
        _singing = true;
        data().audio_music_songall()->play();
    } else if (event.type() == VideoEvent::FINISH) {
        exit();
    }
}

void PlayVideo::endMedia()
{
    data().audio_music_songall()->stop(kFadeOut);
    if (_video) {
        _video->setListener(nullptr);
        _video->dispose();  // Its stream closes.
        _video = nullptr;
    }
}

void PlayVideo::onDispose()
{
    // Covers a video still held at disposal; after endMedia() the reference is null and this is
    // skipped.
    if (_video) {
        _video->setListener(nullptr);
        _video->dispose();
        _video = nullptr;
    }
    SongScene::onDispose();
}

}  // namespace units::unit3::song
