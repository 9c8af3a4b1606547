#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/EditorMemory.h"
#include "units/shared/storymaker/EditorTutorials.h"
#include "units/shared/storymaker/StickerDrag.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/VoiceRecording.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/display/Geometry.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker {

/// The story editor: one story page under the editor layout (the dock with its five tabs, the
/// 3-2-1 countdown and Mippo, who listens while the child records and claps afterwards), with the
/// back and help buttons above. It routes every touch (help, drawing, dragging stickers and
/// places) and every button and tab, and saves the story when it is disposed or the application
/// goes to the background; the drags are its `StickerDrag`'s, the child's voice its
/// `VoiceRecording`'s, and the tutorials and idle hints its `EditorTutorials`'. The make-a-story scene
/// and the gallery make one per visit and switch to it; the game owns it. Each unit names it with
/// its own thin class.
class Editor : public UnitScene,
               public velbric::ui::ActionListener,
               public velbric::assets::AudioListener,
               public velbric::assets::SequenceListener {
public:
    using Catalogue = StoryMakerRow::Catalogue;

    static constexpr double kIdleTime = 60;
    /// Milliseconds that the help window stays open.
    static constexpr int kHelpWindow = 10000;

    static constexpr std::int32_t TUTORIAL_NONE = 0;
    static constexpr std::int32_t TUTORIAL_INTRO = 10;
    static constexpr std::int32_t TUTORIAL_INTRO_SKIP = 11;
    static constexpr std::int32_t TUTORIAL_FRIENDS = 20;
    static constexpr std::int32_t TUTORIAL_THINGS = 21;
    static constexpr std::int32_t TUTORIAL_FRIENDS_SCENE = 22;
    static constexpr std::int32_t TUTORIAL_THINGS_SCENE = 23;
    static constexpr std::int32_t TUTORIAL_PLACES = 30;
    static constexpr std::int32_t TUTORIAL_DRAWING = 40;
    static constexpr std::int32_t TUTORIAL_RECORDING = 50;
    static constexpr std::int32_t TUTORIAL_TRY = 60;

    Editor(const StoryMakerRow& row, Catalogue data, std::string file);
    ~Editor() override;

    // Dragging (the tabs pull copies through it).

    /// Starts a drag of `node` (a page sticker, or a copy pulled out of the dock), or with none
    /// goes on with the drag under way, up to and including the touch's end.
    void updateDrag(const velbric::core::TouchEvent& event, const base::Ref<velbric::core::Node>& node = nullptr);

    // Recording (the recording tab calls these).

    void micRecord();
    /// Ends whatever runs: ready line, countdown, recording or playback; `user` for the child's
    /// stop and the time limit (beep and applause), not for a tab change, deactivation or leaving.
    void micStop(bool user);
    void micPlay();

    /// The dock calls it after every change of the selected tab.
    void onTabSelected(dock::Tab& tab, dock::Tab& previous);
    /// Whether the help window is open: a help tap less than 10 s ago that no touch has closed.
    [[nodiscard]] bool helpWindowOpen() const;

    // What tests and the driver read.
    [[nodiscard]] const StoryMakerRow& row() const { return _row; }
    [[nodiscard]] Story* story() const { return _story.get(); }
    [[nodiscard]] dock::Dock* dock() const { return _dock.get(); }
    [[nodiscard]] std::int32_t tutorial() const { return _tutorials.current(); }
    [[nodiscard]] velbric::core::NodeGroup* tutorialLayer() const { return _tutorials.layer(); }
    [[nodiscard]] velbric::core::NodeGroup& dragLayer() const { return _drag.layer(); }
    [[nodiscard]] velbric::media::MicRecorder* micRecorder() const { return _recording.recorder(); }
    [[nodiscard]] bool micAllowed() const { return _recording.allowed(); }
    [[nodiscard]] double recordTime() const { return _recording.recordTime(); }
    [[nodiscard]] velbric::ui::SequenceNode* mippo() const { return _recording.mippo(); }
    [[nodiscard]] velbric::ui::AnimationNode* countdown() const { return _recording.countdown(); }
    /// From the back button's press, or the disposal, on: nothing new starts.
    [[nodiscard]] bool departing() const { return _departing || leaving(); }

    // For the editor's parts.
    /// The sound of edition A's id `a`, or edition B's `b` (the same id when empty).
    [[nodiscard]] velbric::assets::Audio& sound(std::string_view a, std::string_view b = {}) const;
    [[nodiscard]] const Catalogue& catalogue() const { return _data; }
    [[nodiscard]] bool editionB() const { return _row.edition == Edition::B; }
    [[nodiscard]] VoiceRecording& recording() { return _recording; }
    /// Whether the child has drawn during this visit.
    [[nodiscard]] bool drew() const { return _drawed; }
    void showCornerButtons(bool back, bool help);

    void update(double elapsed) override;
    void onDeactivated() override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    // Sounds and nodes.
    [[nodiscard]] velbric::core::SceneData& scene() const;
    [[nodiscard]] std::string_view firstKindTag() const;
    [[nodiscard]] std::string_view secondKindTag() const;
    [[nodiscard]] std::int32_t nowMs() const;

    // Opening.
    /// The first arrival in editing of the run starts the intro; every other one no tutorial.
    void startEditing();

    // Touches.
    bool routeHelp(const velbric::core::TouchEvent& event);
    void routeDrawing(const velbric::core::TouchEvent& event);
    void routeDragging(const velbric::core::TouchEvent& event);

    // Tutorials.
    [[nodiscard]] std::int32_t helpTutorialOfSelectedTab() const;
    void leave();

    const StoryMakerRow& _row;
    Catalogue _data;
    std::string _file;
    base::Ref<Story> _story;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<dock::Dock> _dock;
    base::Ref<dock::DrawTab> _drawTab;
    base::Ref<velbric::ui::Button> _back;
    base::Ref<velbric::ui::Button> _help;
    StickerDrag _drag;
    VoiceRecording _recording;
    base::Ref<velbric::assets::Audio> _openingLine;

    bool _drawing = false;
    bool _drawed = false;
    velbric::display::Point _drawPoint0{};
    velbric::display::Point _drawPoint1{};

    EditorTutorials _tutorials;
    std::int32_t _helpTime = 0;
    bool _departing = false;
};

}  // namespace units::shared::storymaker
