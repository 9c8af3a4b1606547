#pragma once

#include <memory>
#include <string>

#include "base/Ref.h"
#include "units/shared/Recorder.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/notebook/SectionHost.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace velbric::ui {
class AnimationNode;
}

namespace units::shared::notebook {

class Sense;

/// The recording section of a notebook's topic page: the microphone, play and stop, and a bar
/// that shows how loud the child is. The microphone says "get ready", counts 3-2-1 and records
/// (up to the recorder's limit, or until stop); the recording goes into the page, and play plays
/// it back. A recording cut short by leaving the page is finished and kept, never lost. Without a
/// microphone nothing is recorded and the microphone stays dimmed, but a stored recording still
/// plays. While the notebook's help display is on, a press says what the microphone does. Made by
/// the scene file reader (children `btn_mic`, `btn_play`, `btn_stop`, `volume_bar`); owned by the
/// book.
class TakeAudio : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(TakeAudio, "units.shared.notebook::TakeAudio")
public:
    struct Setup {
        game::LineEnds::AudioRef getReady;
        game::LineEnds::AudioRef countdown;
        game::LineEnds::AudioRef countdownSound;
        game::LineEnds::AudioRef beep;
        /// Said after a recording: play it, or record again.
        game::LineEnds::AudioRef playOrRecord;
        game::LineEnds::AudioRef help;
        /// The 3-2-1 and where it shows, in the scene's units.
        base::Ref<velbric::ui::AnimationNode> numbers;
        velbric::display::Point numbersAt{};
    };

    /// The playback's volume, 0 to 1.
    static constexpr double kPlayVolume = 1;

    /// Binds the children and the notebook; once, at book build.
    void setup(SectionHost& host, Setup setup);
    /// The topic whose page the section records into; none lets the page's recorder go (finish a
    /// running recording first with `recordAudio`).
    void setSense(Sense* sense);
    /// Readies the recorder of the topic's page and the buttons.
    void iniciaSeccion();
    /// Counts a running recording's time; called every frame.
    void update(double elapsed);

    /// The page has a recording.
    [[nodiscard]] bool getComplete() const;
    /// A recording was made since the page opened.
    [[nodiscard]] bool used() const noexcept { return _used; }
    /// A recording (or its countdown) runs.
    [[nodiscard]] bool statusAudio() const;
    /// Something runs: a countdown, a recording or a playback.
    [[nodiscard]] bool busy() const noexcept { return _busy; }
    [[nodiscard]] bool getReproduceHelp() const noexcept { return _helpPlaying; }
    /// Finishes the running recording and puts it into the page; a countdown ends without one.
    void recordAudio();
    [[nodiscard]] velbric::ui::Button* mic() const noexcept { return _mic.get(); }
    [[nodiscard]] velbric::ui::Button* play() const noexcept { return _play.get(); }
    [[nodiscard]] velbric::ui::Button* stop() const noexcept { return _stop.get(); }
    [[nodiscard]] Recorder* recorder() const noexcept { return _recorder.get(); }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onDispose() override;

private:
    void pressMic();
    void startCountdown();
    void pressStop();
    void pressPlay();
    void endCountdown();
    void keepRecording();
    void release();
    void resetButtons();
    void setBusy(bool busy);
    void setLevel(double level);

    SectionHost* _host = nullptr;
    Setup _setup;
    Sense* _sense = nullptr;
    bool _used = false;
    bool _busy = false;
    bool _counting = false;
    bool _playing = false;
    bool _helpPlaying = false;
    base::Ref<velbric::ui::Button> _mic;
    base::Ref<velbric::ui::Button> _play;
    base::Ref<velbric::ui::Button> _stop;
    base::Ref<velbric::core::Node> _level;
    base::Ref<game::LineEnds> _lines;
    std::unique_ptr<Recorder> _recorder;
};

}  // namespace units::shared::notebook
