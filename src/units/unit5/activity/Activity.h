#pragma once

#include <memory>
#include <string>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit5/KidoraScene.h"
#include "units/unit5/activity/ActivityData.h"
#include "units/unit5/activity/FriendDock.h"
#include "units/unit5/common/Kit.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
}

namespace units::unit5::activity {

/// Unit 5's friendship stickers. The child picks two friends in the dock (Mippo or Drakko on the
/// left, any other friend on the right) and a sticker of a friendly thing to do: Mippo names it,
/// the left friend comes to the door with it in a film and knocks, the door glows, and a tap on
/// the door brings the right friend out to answer. Endless, with no score; the first visit of a
/// run opens on a tutorial of four steps with the pointing hand.
///
/// The scene owns its bindings, the film layer over the door, the door's glow and the dock; it is
/// the listener of their touches, of every button and of the films' section ends.
class Activity : public KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Activity, "units.unit5.activity::Activity")
public:
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned TUTORIAL_2 = 2;
    static constexpr unsigned TUTORIAL_3 = 3;
    static constexpr unsigned TUTORIAL_4 = 4;
    /// Where the films and the door stand on the screen.
    static constexpr float kStageY = 90;
    /// A second touch this soon after one began is dropped, milliseconds.
    static constexpr double kTouchGap = 500;
    /// The answer's line starts this long before its section ends, seconds.
    static constexpr double kAnswerLineBeforeEnd = 3.5;

    Activity();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// Shows the film `id` of the bindings from its entrance, after the one before is cleared; a
    /// film that cannot be taken or started is told on standard error and leaves no block.
    void showVideo(const std::string& id);
    /// Plays `section` of `video` in the film layer (`loops` negative: for ever).
    void playSection(const std::string& section, velbric::assets::VideoTexture& video, int loops = 0);

    // What the dock and the tests read.
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] FriendDock& dock() const { return *_dock; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] shared::Film& film() const { return *_film; }
    [[nodiscard]] velbric::ui::AnimationNode& glow() const { return *_glow; }
    [[nodiscard]] velbric::ui::AnimationNode& door() const { return *_door; }
    /// Built, faded in and taking touches.
    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool blocked() const { return _block; }
    [[nodiscard]] bool tutorialRunning() const { return _modoTutorial; }
    [[nodiscard]] unsigned tutorialStep() const { return _tutorialStep; }
    [[nodiscard]] const std::string& audioSelect() const { return _audioSelect; }
    /// The film playing and its section; empty when none.
    [[nodiscard]] std::string currentSection() const;
    /// Whether the tutorial has started once in this run.
    [[nodiscard]] static bool viewTutorial();
    static void setViewTutorial(bool seen);
    /// Stops the help line (every touch of the dock does first).
    void stopHelp();

protected:
    void onLoaded() override;
    void onDispose() override;

private:
    void buildScene();
    void tapSticker(velbric::core::Node& sticker);
    void clearVideo();
    void entranceEnded();
    void answerDoor();
    void showVideoRight(const std::string& section);
    void videoFailed(const std::string& what);
    void playGlow();
    void stopGlow();
    void setTutorial(unsigned step);
    void buildTutorialStep(unsigned step);
    void skipTutorial();
    void startGame();
    void home();
    [[nodiscard]] bool acceptTouch(const velbric::core::TouchEvent& event);

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    base::Ref<velbric::ui::AnimationNode> _door;
    base::Ref<shared::Film> _film;
    base::Ref<velbric::ui::AnimationNode> _glow;
    std::unique_ptr<FriendDock> _dock;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorialScript;

    std::string _videoLeft;
    std::string _videoRight;
    std::string _audioSelect;
    bool _block = false;
    bool _modoTutorial = false;
    bool _built = false;
    unsigned _tutorialStep = TUTORIAL_NONE;
    double _touchTime = -1e9;  ///< ms of game time of the last accepted start of a touch
};

}  // namespace units::unit5::activity
