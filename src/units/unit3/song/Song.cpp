/*
 * Runs a hub whose buttons each lead to one scene, and carries the music setting from one hub to
 * the next. On arrival it starts the tune at low volume, works out from the saved files, the
 * camera and the platform which buttons show and which can be tapped, and asks about the
 * microphone. A tap builds the next scene into _next and plays a spoken line, and the finish event
 * of that line opens the scene. SongMemory outlives each hub: the constructor writes it and the
 * home button reads it.
 */
#include "units/unit3/song/Song.h"

#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/unit3/song/PlayRecording.h"
#include "units/unit3/song/PlaySong.h"
#include "units/unit3/song/PlayVideo.h"
#include "units/unit3/song/RecordVideo.h"
#include "units/unit3/song/RecordYourself.h"
#include "units/unit3/song/SongFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Capabilities.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit3::song {

namespace {

using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Capabilities;
using velbric::ui::Button;

/// What the song area remembers for the run: the music setting the menu left it with.
struct SongMemory {
    // Written by a hub constructed with checkMuted true; until then it stays false, and home
    // leaves music on.
    bool musicMuted = false;
};

// Hands out a reference, so that the constructor's assignment lands in the run's store and not in
// a copy that dies with the hub.
SongMemory& memory()
{
    return shared::RunMemory::of(3).get<SongMemory>();
}

/// A disabled button without a picture of its own for that shows dimmed.
constexpr double kDimmed = 0.45;

}  // namespace

Song::Song(bool checkMuted) : units::unit3::KidoraScene(base::make<SongData>())
{
    // The SongData made in the initialiser went to the base class; this takes it back as a typed
    // reference to the same object, not a second set of data.
    _data = base::cast<SongData>(base::Ref<velbric::core::SceneData>(sceneData()));
    // The setting has to be read before the unmute below, or it would always be noted as on.
    // Example: music is off, the menu's hub stores true and unmutes. A hub made on the way back
    // from a scene has checkMuted false and leaves that true alone, although music is on by then.
    if (checkMuted) {
        memory().musicMuted = AudioManager::isMuted(AudioType::MUSIC);
    }
    AudioManager::mute(false, AudioType::MUSIC);
}

bool Song::musicWasMuted()
{
    return memory().musicMuted;
}

// Returns the first button with the tag, or null when there is none. The pointer does not own the
// button, so use it at once and do not store it.
Button* Song::button(std::string_view tag) const
{
    for (const auto& node : getNodesByClass<Button>()) {
        if (node->tag() == tag) {
            return static_cast<Button*>(node.get());
        }
    }
    return nullptr;
}

void Song::offer(Button& button, bool offered)
{
    button.setEnabled(offered);
    // A button with its own disabled picture keeps its alpha. One without goes to 0.45 when
    // refused and back to 1 when offered, so calling this again with true fully undoes the
    // dimming.
    if (button.disabledIcon() == nullptr) {
        button.setAlpha(offered ? 1 : kDimmed);
    }
}

void Song::onAddedToStage()
{
    _data->loadResources();
    auto music = _data->audio_music_songinstrumental();
    music->play(-1);
    music->setVolume(kMusicVolume);
    _data->audio_vo_tapon()->playDelayed(kInvitationDelay);
    addNode(_data->layout_group());

    SongFiles::tidy();
    const bool heard = SongFiles::exists(SongFiles::heard());
    // This loop runs before the home layout is added further down. Were home already on the stage,
    // its tag would differ from TAG_PLAYSONG and it would be hidden as well until the song had
    // been heard.
    for (const auto& node : getNodesByClass<Button>()) {
        auto& button = static_cast<Button&>(*node);
        const std::string& tag = button.tag();
        if (!heard && tag != SongData::TAG_PLAYSONG) {
            button.setVisible(false);  // Heard to its end once, the song opens the rest.
        }
        if (Capabilities::aNDROID()) {
            if (tag == SongData::TAG_RECORDVIDEO || tag == SongData::TAG_PLAYVIDEO) {
                button.setVisible(false);
            } else if (tag == SongData::TAG_PLAYRECORDING) {
                button.setPosition(705, -200);
            } else if (tag == SongData::TAG_RECORDYOURSELF) {
                button.setPosition(0, 80);
            }
        }
        bool offered = true;
        if (tag == SongData::TAG_RECORDYOURSELF) {
            offered = false;  // Until the microphone answers.
        } else if (tag == SongData::TAG_PLAYRECORDING) {
            // A singing take that still waits in the work saver's memory counts here, while the
            // dance below must be a real file on disk.
            offered = SongFiles::exists(SongFiles::singing());
        } else if (tag == SongData::TAG_RECORDVIDEO) {
            offered = Capabilities::camera();
        } else if (tag == SongData::TAG_PLAYVIDEO) {
            offered = SongFiles::onDisk(SongFiles::dance());
        }
        offer(button, offered);
        if (offered) {
            button.setActionListener(this);
        }
    }
    if (Capabilities::microphone()) {
        _probe = base::make<velbric::media::MicRecorder>(SongFiles::singing());
        // The listener goes on before checkPermissions, so an answer that comes during that call
        // is not missed. The recorder is made just to ask; this class does not start it.
        _probe->addEventListener(velbric::media::MicRecorder::ALLOWED_ACCESS, this,
                                 [this] { activeMicrophoneButton(); });
        _probe->checkPermissions();
    }

    commonData().loadResources();
    addNode(commonData().layout_home());
    setButtonsListener(this);
    units::unit3::KidoraScene::onAddedToStage();
}

void Song::activeMicrophoneButton()
{
    // Completes what the arrival loop left out for this button, which was refused there and so got
    // neither full alpha nor a listener.
    if (Button* record = button(SongData::TAG_RECORDYOURSELF)) {
        offer(*record, true);
        record->setActionListener(this);
    }
}

void Song::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* tapped = dynamic_cast<Button*>(event.target());
    // While the line for one choice plays, _next is set and further taps are dropped, so a second
    // scene cannot replace the first.
    if (tapped == nullptr || leaving() || _next) {
        return;
    }
    // The invitation waiting to be said goes with the animators.
    shared::stopMedia(shared::media::kAnimators | shared::media::kVoices);
    const std::string& tag = tapped->tag();
    if (tag == commonData().tag_common_home()) {
        // Puts back the setting noted by the menu's hub, since the constructor turned music on
        // whatever it was.
        AudioManager::mute(memory().musicMuted, AudioType::MUSIC);
        leaveToMenu();
        return;
    }
    base::Ref<velbric::assets::Audio> line;
    ScreenMaker make;
    if (tag == SongData::TAG_PLAYSONG) {
        make = [] { return base::Ref<kidora::KidoraScene>(base::make<PlaySong>()); };
        line = _data->audio_vo_s_letssing();
    } else if (tag == SongData::TAG_RECORDYOURSELF) {
        make = [] { return base::Ref<kidora::KidoraScene>(base::make<RecordYourself>()); };
        line = _data->audio_vo_s_recordsinging();
    } else if (tag == SongData::TAG_PLAYRECORDING) {
        make = [] { return base::Ref<kidora::KidoraScene>(base::make<PlayRecording>()); };
        line = _data->audio_vo_s_listensing();
    } else if (tag == SongData::TAG_RECORDVIDEO) {
        make = [] { return base::Ref<kidora::KidoraScene>(base::make<RecordVideo>()); };
        line = _data->audio_vo_s_recorddancing();
    } else if (tag == SongData::TAG_PLAYVIDEO) {
        make = [] { return base::Ref<kidora::KidoraScene>(base::make<PlayVideo>()); };
        line = _data->audio_vo_s_watchyourself();
    } else {
        return;
    }
    // Made now, while the song's screen shows: one whose files cannot be read leaves it as it was.
    _next = makeScreen(tag, make);
    // On failure the hub stays touchable and _next stays null, so the next tap is handled as
    // usual.
    if (!_next) {
        return;
    }
    setTouchable(false);
    line->setListener(this);
    line->play();
}

void Song::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // The _next test ignores a finish event that comes before a choice, and leaving() stops a
    // later one from opening the scene twice.
    if (event.type() == velbric::assets::AudioEvent::FINISH && _next && !leaving()) {
        leaveFor(_next);
    }
}

void Song::onDispose()
{
    // Disposed by hand before the reference is dropped, as the permission answer would call back
    // into this hub.
    if (_probe) {
        _probe->dispose();
        _probe = nullptr;
    }
    _next = nullptr;
    units::unit3::KidoraScene::onDispose();
}

}  // namespace units::unit3::song
