#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "units/shared/Recorder.h"

namespace velbric::media {
class MicRecorder;
}
namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::shared::storymaker {

class Editor;

/// The child's voice on a story page: a ready line, the 3-2-1 countdown, up to 30 s of
/// recording with the microphone's level on the recording tab, and the playback, for which the
/// dock slides out of the way. Mippo comes up to listen while the child records and claps after
/// a stop. The recording is kept beside the story file. Owned by the editor, which forwards the
/// ends of the ready lines and of Mippo's states, and hands it the countdown and Mippo once its
/// layout is on stage. On a device without a microphone nothing can be recorded, but a story's
/// earlier recording still plays: at the story's opening and by the play button.
class VoiceRecording {
public:
    /// The lead character's states.
    static constexpr std::int32_t MIPPO_LISTENING_UP = 0;
    static constexpr std::int32_t MIPPO_LISTENING = 1;
    static constexpr std::int32_t MIPPO_LISTENING_DOWN = 2;
    static constexpr std::int32_t MIPPO_CLAPPING_UP = 3;
    static constexpr std::int32_t MIPPO_CLAPPING = 4;
    static constexpr std::int32_t MIPPO_CLAPPING_DOWN = 5;
    /// The longest recording, seconds.
    static constexpr double RECORD_TIME = shared::Recorder::kLimit;
    /// Where the dock stands out of sight during a playback, and its speed in design units a second.
    static constexpr float kDockDownY = 200;
    static constexpr float kDockSpeed = 800;

    /// `editing` goes on with the editing after a playback that the child did not start.
    VoiceRecording(Editor& editor, std::function<void()> editing);
    ~VoiceRecording();

    /// Makes the recorder of the story's recording; it records only where the device has a
    /// microphone, and plays on every device.
    void openRecorder(const std::string& storyFile);

    void setStage(base::Ref<velbric::ui::AnimationNode> countdown, base::Ref<velbric::ui::SequenceNode> mippo);

    [[nodiscard]] velbric::media::MicRecorder* recorder() const { return _recorder ? _recorder->kept() : nullptr; }
    [[nodiscard]] bool allowed() const { return _recorder && _recorder->allowed(); }
    /// Whether the device had a microphone when the recorder was made: without one, nothing
    /// prompts the child to record.
    [[nodiscard]] bool microphone() const { return _recorder && _recorder->microphone(); }
    /// Seconds recorded, or -1 when no recording runs.
    [[nodiscard]] double recordTime() const { return _recorder ? _recorder->recordTime() : -1; }
    /// Whether the child has recorded during this visit.
    [[nodiscard]] bool recorded() const { return _recorded; }
    [[nodiscard]] bool recordingExists() const;
    [[nodiscard]] velbric::ui::SequenceNode* mippo() const { return _mippo.get(); }
    [[nodiscard]] velbric::ui::AnimationNode* countdown() const { return _countdown.get(); }

    void record();
    /// Ends whatever runs: ready line, countdown, recording or playback; `user` for the child's
    /// stop and the time limit (beep and applause), not for a tab change, deactivation or leaving.
    void stop(bool user);
    /// Slides the dock away and plays the recording; false when there is none to play and no
    /// access to the microphone either.
    bool play();
    /// The end of a playback (`withEvent`: the recorder's own, which Mippo applauds).
    void playbackFinished(bool withEvent);
    /// Plays the recording at the opening of a story.
    void playOpening();
    /// Counts the recording's time and saves its frames.
    void update(double elapsed);

    /// A ready line ended: the countdown, then the recording.
    void readyLineEnded();
    /// Mippo's state `index` ended.
    void mippoStateEnded(std::int32_t index);
    /// Mippo comes up for the recording tab's prompts.
    void callMippo();
    void mippoLeave();
    void resetMicTab();
    /// No event of the recorder reaches the editor any more.
    void stopListening();
    /// Lets the recorder go.
    void release();

private:
    void stopCountdown();

    Editor& _editor;
    std::function<void()> _editing;
    std::unique_ptr<shared::Recorder> _recorder;
    base::Ref<velbric::ui::AnimationNode> _countdown;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    bool _mippoClappingRecord = false;
    std::int32_t _ready = 0;
    bool _recorded = false;
    bool _musicFadingOut = false;
};

}  // namespace units::shared::storymaker
