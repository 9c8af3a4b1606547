/*
 * Runs a voice take on a story page, from the ready line to the applause, and plays it back. The
 * steps are chained by events: record() speaks a line, its end reaches readyLineEnded(), the end
 * of the countdown starts the recorder, and update() or a stop finishes the take. A playback
 * starts once the dock has slid down, and playbackFinished() brings the dock back. Mippo is a
 * small state machine that mippoStateEnded() advances, with _mippoClappingRecord telling applause
 * for a take from applause for a playback.
 */
#include "units/shared/storymaker/VoiceRecording.h"

#include <array>
#include <string_view>

#include "units/shared/CountdownFrames.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker {

namespace {

// record() takes these in turn. Its modulus of 3 and the list of lines in stop() must change along
// with this array.
constexpr std::array<std::string_view, 3> kReady{"vo_sm_ready1a", "vo_sm_ready1b", "vo_sm_ready1c"};

}  // namespace

VoiceRecording::VoiceRecording(Editor& editor, std::function<void()> editing)
    : _editor(editor), _editing(std::move(editing))
{
}

VoiceRecording::~VoiceRecording() = default;

void VoiceRecording::openRecorder(const std::string& storyFile)
{
    _recorder = std::make_unique<shared::Recorder>(&_editor, recordingOf(storyFile));
    _recorder->onAllowed([this] { resetMicTab(); });
    _recorder->onPlayed([this] { playbackFinished(true); });
}

void VoiceRecording::setStage(base::Ref<velbric::ui::AnimationNode> countdown,
                              base::Ref<velbric::ui::SequenceNode> mippo)
{
    _countdown = std::move(countdown);
    _mippo = std::move(mippo);
}

bool VoiceRecording::recordingExists() const
{
    return _recorder && _recorder->exists();
}

void VoiceRecording::resetMicTab()
{
    _editor.dock()->micTab().reset(allowed(), false, allowed() && recordingExists());
}

void VoiceRecording::update(double elapsed)
{
    // A time of -1 means that no recording runs, so 0 already counts as running. When the
    // recorder's update returns true, the take ends as by the child's own stop, with beep and
    // applause.
    if (allowed() && recordTime() >= 0) {
        _editor.dock()->micTab().setLevel(_recorder->level());
        if (_recorder->update(elapsed)) {
            stop(true);
        }
    }
}

// A Mippo in some state goes down through MIPPO_LISTENING_DOWN, and the end of that state hides
// him in mippoStateEnded(). One without a state is set to -1 with no animation.
void VoiceRecording::mippoLeave()
{
    if (!_mippo) {
        return;
    }
    if (_mippo->state() != nullptr && _mippo->stateIndex() >= 0) {
        _mippo->setState(MIPPO_LISTENING_DOWN);
    } else {
        _mippo->setState(-1);
    }
}

void VoiceRecording::callMippo()
{
    if (_mippo) {
        _mippo->setVisible(true);
        _mippo->setState(MIPPO_LISTENING_UP);
    }
}

void VoiceRecording::stopCountdown()
{
    if (_countdown) {
        // The qualifier is needed: inside the class, the member of the same name hides the free
        // function.
        shared::stopCountdown(*_countdown);
    }
}

void VoiceRecording::record()
{
    if (!allowed() || recordTime() != -1) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    velbric::assets::Audio& line = _editor.sound(kReady.at(static_cast<std::size_t>(_ready)));
    line.setListener(&_editor);
    line.play();
    // Runs 0, 1, 2, 0: the fourth take is announced by the first line again.
    _ready = (_ready + 1) % 3;
    _recorded = true;
    _editor.sound("music_storymaker").stop(1);
    // Tells stop() that it may have to cut this fade before it starts the music again.
    _musicFadingOut = true;
    if (_mippo) {
        if (_mippo->visible()) {
            _mippo->setState(MIPPO_LISTENING, 0);
        } else {
            _mippo->setState(MIPPO_LISTENING_UP);
        }
        _mippo->setVisible(true);
    }
}

void VoiceRecording::stop(bool user)
{
    if (!_recorder) {
        return;
    }
    if (!allowed()) {
        // Without access only the opening's playback can run; it never outlives what stops it.
        // Mippo, whom the recording tab's prompts may have called up, goes down again.
        _recorder->stopPlayback();
        mippoLeave();
        return;
    }
    const auto stopLines = [this] {
        for (std::string_view id : {"vo_sm_ready1a", "vo_sm_ready1b", "vo_sm_ready1c", "vo_sm_321_countdown"}) {
            _editor.sound(id).stop();
        }
        _editor.sound("sfx_buttons_countdown", "sfx_common_buttons_countdown").stop();
    };
    if (recordTime() >= 0) {
        stopCountdown();
        stopLines();
        const shared::Recorder::Take take = _recorder->finish(true);
        // An empty take does not count as refused: only bytes that were not saved cancel the
        // applause.
        const bool refused = !take.bytes.empty() && !take.saved;  // The saver's alert says so; no clapping.
        if (user) {
            if (velbric::core::Game* game = velbric::core::Game::instance()) {
                game->skipNextFrame();
            }
            _editor.sound("sfx_beep", "sfx_common_beep").playDelayed(0.1);
            if (_mippo && _mippo->visible() && !refused) {
                _mippoClappingRecord = true;
                _mippo->setState(MIPPO_CLAPPING);
                _editor.sound("sfx_mippo_clapping", "sfx_common_mippo_clapping").play();
            } else if (_mippo) {
                _mippo->setState(-1);
            }
        } else {
            mippoLeave();
        }
    } else if (_countdown && _countdown->visible()) {
        // The countdown still shows and no time is counted, so there is no take to finish.
        stopCountdown();
        mippoLeave();
        stopLines();
    } else {
        mippoLeave();
        for (std::string_view id : kReady) {
            _editor.sound(id).stop();
        }
        _recorder->stopPlayback();
    }
    // Comes after finish(), so that the tab is set by what exists once the take has ended.
    resetMicTab();
    velbric::assets::Audio& music = _editor.sound("music_storymaker");
    if (_musicFadingOut && music.playing()) {
        music.stop();  // A fade-out under way would end the music after the fade-in began.
    }
    _musicFadingOut = false;
    music.play(-1, false, 1);
}

bool VoiceRecording::play()
{
    mippoLeave();
    // A playback needs no microphone: a story recorded on another device plays here too.
    if (!allowed() && !recordingExists()) {
        return false;
    }
    dock::Dock& dock = *_editor.dock();
    // The story stays locked until playbackFinished(), the dock only until its slide ends. From
    // its place at 0 the dock takes 200 / 800 = 0.25 s.
    _editor.story()->setTouchable(false);
    dock.setTouchable(false);
    velbric::core::NodeAnimator& slide = dock.animator();
    slide.reset();
    slide.moveTo(0, kDockDownY, kDockSpeed);
    slide.addFinishScript(&_editor, [this] {
        // release() may have dropped the recorder during the slide, so it is checked again here.
        if (_recorder && recordingExists()) {
            _recorder->play(0.5);
        }
        _editor.dock()->setTouchable(true);
    });
    slide.play();
    return true;
}

void VoiceRecording::playOpening()
{
    _recorder->play(1);
}

void VoiceRecording::playbackFinished(bool withEvent)
{
    if (_editor.departing()) {
        return;
    }
    dock::Dock& dock = *_editor.dock();
    _editor.setTouchable(true);
    _editor.story()->setTouchable(true);
    if (_recorder) {
        _recorder->close();
    }
    const bool sliding = dock.hasAnimator() && dock.animator().playing();
    // Brings back a hidden dock, as after an opening, or one at rest below its place, as at y =
    // 200 after play(). A dock already at 0 stays put, and a moving one is left to its animator.
    if (!dock.visible() || (dock.y() > 0 && !sliding)) {
        dock.micTab().reset(allowed(), false, recordingExists());
        // A hidden dock may stand anywhere, so it is put at the lower end before it is shown and
        // slides up.
        dock.setPosition(0, kDockDownY);
        dock.setVisible(true);
        velbric::core::NodeAnimator& slide = dock.animator();
        slide.reset();
        slide.moveTo(0, 0, kDockSpeed);
        slide.play();
    }
    if (withEvent) {
        if (_mippo) {
            _mippoClappingRecord = false;
            _mippo->setVisible(true);
            _mippo->setState(MIPPO_CLAPPING_UP);
        }
        _editor.sound("sfx_mippo_subida_clapping", "sfx_common_mippo_subida_clapping").play();
        // Touch stays locked during the applause. Mippo's states run from MIPPO_CLAPPING_UP
        // through MIPPO_CLAPPING to MIPPO_CLAPPING_DOWN, whose end calls this method again with
        // false; that call unlocks the editor and reaches _editing().
        _editor.setTouchable(false);
        return;
    }
    _editing();
}

void VoiceRecording::readyLineEnded()
{
    // Without a countdown no recording begins, because the recorder is started only from the
    // countdown's callback.
    if (!_countdown) {
        return;
    }
    shared::playCountdown(*_countdown, &_editor, [this] {
        if (_recorder) {
            _recorder->start();
        }
    });
    _editor.sound("vo_sm_321_countdown").play();
    _editor.sound("sfx_buttons_countdown", "sfx_common_buttons_countdown").play();
}

void VoiceRecording::mippoStateEnded(std::int32_t index)
{
    if (!_mippo) {
        return;
    }
    switch (index) {
        case MIPPO_LISTENING_UP:
            _mippo->setState(MIPPO_LISTENING, -1);
            break;
        case MIPPO_CLAPPING_UP:
            _mippo->setState(MIPPO_CLAPPING);
            break;
        case MIPPO_CLAPPING:
            _mippo->setState(MIPPO_CLAPPING_DOWN);
            break;
        case MIPPO_LISTENING_DOWN:
            _mippo->setState(-1);
            _mippo->setVisible(false);
            break;
        case MIPPO_CLAPPING_DOWN:
            // After a take the child is invited to hear it; after a playback the editing goes on.
            if (_mippoClappingRecord) {
                _editor.sound("vo_sm_play_again_promt").play();
                velbric::ui::Button& play = _editor.dock()->micTab().play();
                common::Blink{.count = 4, .shown = 0.3, .hidden = 0.1}.playOwn(play);
            } else {
                playbackFinished(false);
            }
            _mippo->setState(-1);
            _mippo->setVisible(false);
            break;
        default:
            break;
    }
}

void VoiceRecording::stopListening()
{
    if (_recorder) {
        _recorder->stopListening();
    }
}

// With the recorder gone, allowed() is false and recordTime() is -1, so record(), stop() and
// update() do nothing from then on.
void VoiceRecording::release()
{
    if (_recorder) {
        _recorder->release();
        _recorder = nullptr;
    }
}

}  // namespace units::shared::storymaker
