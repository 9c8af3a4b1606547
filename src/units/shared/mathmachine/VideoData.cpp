/*
 * Holds the assets of one concept picture and refuses to be built without a main video, so video()
 * has one to return for whatever language is asked.
 */
#include "units/shared/mathmachine/VideoData.h"

#include <utility>

#include "base/Error.h"

namespace units::shared::mathmachine {

VideoData::VideoData(std::int32_t index, base::Ref<velbric::assets::Animation> icon,
                     base::Ref<velbric::assets::VideoTexture> video, base::Ref<velbric::assets::VideoTexture> videoEs,
                     base::Ref<velbric::assets::Audio> audio)
    : _index(index),
      _icon(std::move(icon)),
      _video(std::move(video)),
      _videoEs(std::move(videoEs)),
      _audio(std::move(audio))
{
    // Tests the member, since the parameter has been moved from by now.
    if (!_video) {
        throw base::ArgumentError("VideoData()", "a concept picture needs its video");
    }
}

const base::Ref<velbric::assets::VideoTexture>& VideoData::video(std::string_view language) const
{
    // Anything but exactly "es", "es-MX" for example, gets the main video.
    return language == "es" && _videoEs ? _videoEs : _video;
}

void VideoData::playAudio() const
{
    if (_audio) {
        _audio->play(0, false);
    }
}

void VideoData::stopAudio() const
{
    if (_audio) {
        _audio->stop();
    }
}

}  // namespace units::shared::mathmachine
