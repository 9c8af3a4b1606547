#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/shared/mathmachine/MathMachineRow.h"
#include "units/shared/mathmachine/VideoData.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::mathmachine {

/// The math machine of units 8 to 14: a blackboard of up to 20 concept pictures beside a machine.
/// A tap makes a picture grow and say its word; a picture dragged and dropped on the board stays
/// where it was put for the rest of the run; dropped anywhere else it flies into the machine's
/// mouth, the board slides away and the picture's concept video plays. The menu button brings the
/// board back over the video and plays the machine's return video; the language button switches
/// the machine's own language. The first visit of a run shows a tutorial, and idle hints prompt
/// a child who waits. One design for every unit; the unit's row gives its content and the few
/// timings that differ. Owns its bindings and every node it makes; the game owns the scene while
/// it is current.
class MathMachine : public UnitScene, public velbric::ui::ActionListener, public velbric::assets::VideoListener {
public:
    explicit MathMachine(const MathMachineRow& row);

    void update(double elapsed) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // The fixed values of the machine, in design units and seconds.
    static constexpr float kBoardIn = 0;
    static constexpr float kBoardOut = 550;
    static constexpr double kSlide = 0.5;
    static constexpr float kMouthX = 284;
    static constexpr float kMouthY = 284;
    static constexpr float kDragDistance = 10;
    static constexpr float kRestScale = 0.6F;
    static constexpr double kSilent = 0.1;
    static constexpr std::int32_t kSlots = 20;
    /// Where the flying copies start relative to a picture's place in its group: the group's
    /// offset in the board.
    static constexpr float kCopyOffsetX = 15;
    static constexpr float kCopyOffsetY = 65;

    // What a test or the driver may look at.
    [[nodiscard]] const std::vector<VideoData>& videosData() const { return *_videosData; }
    [[nodiscard]] velbric::assets::Video* currentVideo() const { return _video.get(); }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& board() const { return _board; }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& pictures() const { return _videos; }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& layout() const { return _main; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& overlay() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& menuButton() const { return _menu; }
    /// The picture slot N (1 to 20).
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& slot(int n) const;
    [[nodiscard]] bool tutorialRunning() const { return _tutorial != nullptr; }
    [[nodiscard]] bool hintsRunning() const { return _idle != nullptr && _idle->playing(); }
    [[nodiscard]] const std::string& language() const { return memory().locale; }
    /// The machine's return video, played after the board has come back over a concept video.
    [[nodiscard]] velbric::assets::VideoTexture& returnVideo() const;

    /// Clamped place on the board of a picture dropped at `x`, `y` of the drop region.
    static std::pair<float, float> dropPlace(float x, float y);
    /// Speed of a swallowed copy dropped at design x `x`, design units a second.
    static double swallowSpeed(float x) { return x > 512 ? 1500 : 750; }

protected:
    MathMachine(const MathMachineRow& row, MathMachineContent content);
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;
    /// The tutorial and the hints go, the video (with its node, where the row says so) stops
    /// reporting, and from then on nothing moves the board.
    void beforeLeaving() override;

private:
    [[nodiscard]] MathMachineMemory& memory() const { return MathMachineMemory::of(_row.unit); }
    [[nodiscard]] velbric::core::SceneData& data() const { return *sceneData(); }
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const;
    [[nodiscard]] const VideoData& record(const velbric::core::Node& slot) const;

    void slide(bool slideIn, velbric::ui::AnimationNode* videoSelected);
    void playVideo(std::int32_t loadingFrame);
    /// Brings the board home from where it stands without anything else: after a video's end.
    void bareSlideIn();
    /// Hands the lines of the first seconds to workers to decode.
    void decodeFirstLinesAside();

    // The two timelines.
    void buildTutorial();
    void buildIdle();
    /// A copy of `slot` ready to fly: full size, untouchable, at its start point.
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> flyingCopy(const velbric::ui::AnimationNode& slot) const;
    [[nodiscard]] std::pair<int, int> startPoint(const velbric::ui::AnimationNode& slot) const;
    void putCopy(const base::Ref<velbric::ui::AnimationNode>& copy, std::pair<int, int> at, bool shown);
    void dropTutorial(bool clear);
    void dropIdle();

    // Touches on a picture.
    void touchBegan(velbric::ui::AnimationNode& slot, const velbric::core::Touch& touch);
    void touchMoved(const velbric::core::Touch& touch);
    void touchEnded();
    void swallowed(const base::Ref<velbric::ui::AnimationNode>& slot);

    const MathMachineRow& _row;
    const std::vector<VideoData>* _videosData;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::core::NodeGroup> _main;
    base::Ref<velbric::assets::Video> _video;
    base::Ref<velbric::ui::AnimationNode> _dragVideo;
    /// The touch on the current picture: pressed while a tap or drag is in progress, carrying
    /// `_dragClone` once the finger has moved far enough.
    Drag _drag;
    base::Ref<velbric::ui::AnimationNode> _dragClone;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _idle;
    base::Ref<velbric::core::NodeGroup> _videoNode;

    base::Ref<velbric::core::NodeGroup> _board;
    base::Ref<velbric::core::NodeGroup> _videos;
    base::Ref<velbric::core::Node> _region;
    base::Ref<velbric::ui::Button> _menu;
    base::Ref<velbric::ui::AnimationNode> _loading;
    base::Ref<velbric::core::NodeGroup> _videoGroup;
    std::array<base::Ref<velbric::ui::AnimationNode>, kSlots> _slots;
    /// The one-shot 0.5 s timer of the last slide.
    base::Ref<velbric::animator::Animator> _slideTimer;
    /// The board is coming home by itself after a video's end.
    bool _bareSlide = false;
    bool _built = false;
    /// Home was tapped: the frame step, slide ends, timers and video events leave the scene alone.
    bool _quiet = false;
};

}  // namespace units::shared::mathmachine
