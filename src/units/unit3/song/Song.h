#pragma once

#include <string_view>

#include "base/Ref.h"
#include "units/unit3/KidoraScene.h"
#include "units/unit3/song/SongData.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::media {
class MicRecorder;
}
namespace velbric::ui {
class Button;
}

namespace units::unit3::song {

/// Unit 3's song area: the landing picture with five buttons, to hear the song, record the child
/// singing over the tune, hear that singing, film the child dancing and watch the dance. Until the
/// song has been heard to its end once, only the song's button shows; a playback is offered while
/// its recording exists, the singing's recording once the microphone has answered, the dance's
/// once a camera is there. A tap says its invitation and then opens its scene, made at the tap;
/// every one of them comes back to a new hub. The area plays its music even with music switched
/// off: the hub made by the unit's menu notes the setting, and home puts it back.
class Song : public KidoraScene, public velbric::ui::ActionListener, public velbric::assets::AudioListener {
    VELBRIC_NODE(Song, "units.unit3.song::Song")
public:
    /// Loudness of the tune under the hub.
    static constexpr double kMusicVolume = 0.1;
    /// Seconds after arrival before the invitation to tap.
    static constexpr double kInvitationDelay = 1;

    /// `checkMuted`: made by the unit's menu, which notes whether music was switched off.
    explicit Song(bool checkMuted = false);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    /// Whether music was switched off when the menu opened the area, for the way home.
    [[nodiscard]] static bool musicWasMuted();
    /// The hub's button of `tag`, for its tests.
    [[nodiscard]] velbric::ui::Button* button(std::string_view tag) const;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void activeMicrophoneButton();
    static void offer(velbric::ui::Button& button, bool offered);

    base::Ref<SongData> _data;
    base::Ref<velbric::media::MicRecorder> _probe;
    base::Ref<kidora::KidoraScene> _next;
};

}  // namespace units::unit3::song
