#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit3/song/SongScene.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/extensions/camrecorder/CamRecorder.h"

namespace render {
class Texture;
}
namespace velbric::ui {
class TextureNode;
}

namespace units::unit3::song {

/// The child dances to the whole song while the camera records the dance into its file, the live
/// picture filling the screen; the end of the song (or back) ends the scene and the file. Without
/// a camera, or without leave to use it, the song plays over an empty screen and nothing is written.
class RecordVideo : public SongScene, public velbric::assets::AudioListener {
    VELBRIC_NODE(RecordVideo, "units.unit3.song::RecordVideo")
public:
    /// The camera's picture, pixels, in the top-left corner of a 1024 x 512 texture.
    static constexpr int VIDEO_WIDTH = 640;
    static constexpr int VIDEO_HEIGHT = 480;
    static constexpr int kTextureWidth = 1024;
    static constexpr int kTextureHeight = 512;
    /// Seconds the song fades out over as the scene leaves.
    static constexpr double kFadeOut = 0.5;

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void update(double elapsed) override;

    /// Whether the camera records, for the tests.
    [[nodiscard]] bool recording() const { return _camera != nullptr && _started; }
    [[nodiscard]] velbric::ui::TextureNode* preview() const { return _preview.get(); }

protected:
    void onAddedToStage() override;
    void endMedia() override;

private:
    base::Ref<velbric::extensions::camrecorder::CamRecorder> _camera;
    base::Ref<render::Texture> _texture;
    base::Ref<velbric::ui::TextureNode> _preview;
    std::vector<std::uint8_t> _rgba;
    bool _started = false;
};

}  // namespace units::unit3::song
