#pragma once

#include <array>
#include <string>

#include "base/Ref.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/Delays.h"
#include "units/unit1/KidoraScene.h"
#include "units/unit1/activity/ActivityData.h"
#include "units/unit1/common/Kit.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class SequenceNode;
}

namespace units::unit1::activity::practice {

/// The practice of the movement activity: the child sees itself on the front camera beside Mippo,
/// who shows seven motions one after another, about ten seconds each, while the narrator says a
/// line about each and a friend says its word in the other language. The first practice of a run
/// starts with a longer welcome; each ends with one of three closing pictures and a praise line,
/// and a new selector opens. There are no answers and no score.
class Practice : public KidoraScene,
                 public velbric::ui::ActionListener,
                 public velbric::assets::SequenceListener,
                 public velbric::assets::AudioListener {
    VELBRIC_NODE(Practice, "units.unit1.activity.practice::Practice")
public:
    /// Where the practice stands.
    enum class Stage { Welcome, Starting, Motions, Closing };

    static constexpr double kGoTimeout = 6;
    static constexpr double kMotionSeconds = 10;
    /// Motion nodes left in the container when the practice closes: seven of thirteen are shown.
    static constexpr int kNodesLeftAtClose = 6;
    static constexpr int kCameraWidth = 1050;
    static constexpr int kCameraHeight = 795;

    Practice();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    /// Touches on the exploration screen, whose touch listener the scene is.
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    [[nodiscard]] Stage stage() const { return _stage; }
    /// How many times the practice has started its motions (once a visit, whatever asks).
    [[nodiscard]] int starts() const { return _starts; }
    [[nodiscard]] const std::string& lastAction() const { return _lastAction; }
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_welcome_screen>& welcome() const { return _welcome; }
    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_exploration_screen>& exploration() const
    {
        return _exploration;
    }
    [[nodiscard]] const shared::CameraCountdown& camera() const { return _camera; }

    /// Forgets what the practice keeps for the run (the welcome, the narration turns, the endings).
    static void resetRun();

protected:
    void onAddedToStage() override;
    void update(double seconds) override { _delays.advance(seconds); }
    void onDispose() override;
    void beforeLeaving() override;

private:
    void longWelcome();
    void shortWelcome(common::Script& script);
    void showGoButton();
    void blinkGo();
    void showTheWay();
    void startPractice();
    void showExplorationScreen();
    void showNextMotion();
    void playAudioMotion(const std::string& tag);
    void closePractice();
    void leave();
    [[nodiscard]] static int motionPosition(const std::string& tag);

    base::Ref<ActivityData> _data;
    base::Ref<common::CommonLayout> _commonLayout;
    shared::CameraCountdown _camera{this};
    base::Ref<velbric::core::NodeGroup> _activity;
    base::Ref<common::Script> _tutorialScript;
    base::Ref<activitydata_layouts::layout_S_welcome_screen> _welcome;
    base::Ref<activitydata_layouts::layout_S_exploration_screen> _exploration;
    base::Ref<activitydata_layouts::layout_S_exit_animations> _exitAnimations;
    shared::game::Delays::Id _goTimeout = 0;  // the go button's 6 s before Mippo shows the way
    base::Ref<velbric::ui::SequenceNode> _motion;
    base::Ref<velbric::assets::Audio> _onAudioFinish;
    base::Ref<velbric::assets::Audio> _narratorLine;
    std::string _lastAction;
    shared::game::Delays _delays{*this};
    Stage _stage = Stage::Welcome;
    bool _isFirstAnimation = true;
    bool _goBlinking = false;
    int _starts = 0;
};

}  // namespace units::unit1::activity::practice
