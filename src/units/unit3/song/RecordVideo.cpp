#include "units/unit3/song/RecordVideo.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/Texture.h"
#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/extensions/camauthorization/CamAuthorization.h"
#include "velbric/extensions/camrecorder/CamRecorder.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit3::song {

namespace {

/// The design stage, in design units.
constexpr double kStageWidth = 1024;
constexpr double kStageHeight = 768;

}  // namespace

void RecordVideo::onAddedToStage()
{
    _texture = render::Texture::empty(kTextureWidth, kTextureHeight);
    _preview = base::make<velbric::ui::TextureNode>(_texture);
    _preview->setSmoothing(true);
    // The camera's picture fills the design stage, whatever the screen's size.
    _preview->setScaleX(static_cast<float>(kStageWidth / VIDEO_WIDTH));
    _preview->setScaleY(static_cast<float>(kStageHeight / VIDEO_HEIGHT));

    _camera = base::make<velbric::extensions::camrecorder::CamRecorder>();
    auto authorization = base::make<velbric::extensions::camauthorization::CamAuthorization>();
    if (authorization->isSupported()) {
        if (authorization->authorizationStatus()) {
            if (_camera->isSupported()) {
                _camera->startCamera(SongFiles::dance());
                _started = true;
            } else {
                _camera = nullptr;
            }
        }
        // Without leave the recorder stays: it is asked for frames and stopped, and does nothing.
    } else {
        _camera = nullptr;
    }

    auto song = data().audio_music_songall();
    song->loadResources();
    song->setListener(this);
    song->play();

    addNode(_preview);
    addBack();
    units::unit3::KidoraScene::onAddedToStage();
}

void RecordVideo::update(double elapsed)
{
    SongScene::update(elapsed);
    if (!_camera || exited()) {
        return;
    }
    const auto frame = _camera->getFrameByteArray();
    if (!frame || frame->size() != std::size_t{kTextureWidth} * kTextureHeight * 4) {
        return;
    }
    // The camera gives blue, green, red, alpha; the texture takes red first.
    _rgba.resize(frame->size());
    const std::uint8_t* from = frame->data();
    std::uint8_t* to = _rgba.data();
    for (std::size_t i = 0; i < frame->size(); i += 4) {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        to[i + 3] = from[i + 3];
    }
    _texture->base().upload(_rgba);
}

void RecordVideo::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() == velbric::assets::AudioEvent::FINISH) {
        exit();
    }
}

void RecordVideo::endMedia()
{
    if (_camera) {
        std::vector<std::uint8_t> dance = _camera->stopCamera();
        if (!dance.empty()) {
            // Whole in place of the last dance, or kept in memory with the saver's alert.
            SongFiles::keep(SongFiles::dance(), std::move(dance));
        }
        _camera = nullptr;
    }
    auto song = data().audio_music_songall();
    song->setListener(nullptr);
    song->stop(kFadeOut);
}

}  // namespace units::unit3::song
