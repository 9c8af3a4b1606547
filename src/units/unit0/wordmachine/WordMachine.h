#pragma once

#include <array>

#include "base/Ref.h"
#include "units/shared/wordmachine/WordMachine.h"
#include "units/unit0/wordmachine/InteractiveMenu.h"

namespace units::unit0::wordmachine {

namespace data {
class WordMachineExtendedData;
}

/// Unit 0's word machine: the shared machine with a backpack button while one of the first
/// eleven words is on screen, which opens that word's panel; a hand that shows the backpack once
/// a run, the index tutorial after it, and a reminder after 60 s of rest. Owned by the game while
/// current; it owns the panel on screen.
class WordMachine : public shared::wordmachine::WordMachine {
    VELBRIC_NODE(WordMachine, "units.unit0.wordmachine::WordMachine")
public:
    WordMachine();
    static const shared::wordmachine::WordMachineRow& row();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimatorEvent(const velbric::animator::AnimatorEvent& event) override;

    [[nodiscard]] InteractiveMenu* interactiveMenu() const { return _interactiveMenu.get(); }
    [[nodiscard]] bool instructionsRunning() const { return _instructionsAnimator != nullptr; }

    /// Seconds into word videos 1 to 11 at which the hand shows the backpack.
    static constexpr std::array<double, 11> kInstructionsTimes{9.5, 10, 11, 10.5, 9, 8.5, 12, 10.5, 9, 14.5, 14.5};
    /// Seconds of rest after a word's end before the index tutorial comes (once a run).
    static constexpr double kRestReminder = 60;

protected:
    void loadResources() override;
    void playMusic() override;
    void playFirstWord() override;
    void replayUnstarted() override;
    void onWordStarted(int index) override;
    void onFinished(velbric::assets::Video& video, bool word) override;
    void startTutorial() override {}
    void finishTutorial() override;
    void updateMore(double elapsed, bool paused) override;
    bool onSceneTouch(velbric::core::TouchEvent& event) override;
    bool onMenuClosed() override;
    [[nodiscard]] bool holdsPause() const override;
    void idleClipStarted(double duration) override;
    void onRemovedFromStage() override;

private:
    [[nodiscard]] data::WordMachineExtendedData& extended() const;
    void showMenu(bool show) override;
    void showMenuThen(bool show, bool next);
    void showInteractiveMenu(bool show, bool next = false);
    void startHandDemonstration();
    void startIndexTutorial();
    void dropPanel();

    base::Ref<velbric::ui::Button> _hat;
    bool _instructions = false;
    base::Ref<velbric::animator::Animator> _instructionsAnimator;
    base::Ref<velbric::core::Node> _hand;
    double _wm5Time = 0;
    bool _onHideShowOtherMenu = false;
    base::Ref<InteractiveMenu> _interactiveMenu;
};

}  // namespace units::unit0::wordmachine
