#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/Delays.h"
#include "units/unit1/KidoraScene.h"
#include "units/unit1/activity/mipposays/ActionsData.h"
#include "units/unit1/activity/mipposays/MippoSaysData.h"
#include "units/unit1/common/Kit.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class SequenceNode;
}

namespace units::unit1::activity::mipposays {

/// Unit 1's copy-me game on the front camera: in each of seven rounds Mippo names a motion and
/// shows it, after "Mippo says" or without it. The child copies a motion only after the phrase;
/// after a round without it a popup asks whether the child copied Mippo all the same. Two green
/// answers end the game with two trophies, a red one with one (after a green) or none, and a
/// game played through with one; it shows them on the trophy screen. There is no motion
/// detection: the child's own answers count.
class MippoSays : public KidoraScene, public velbric::ui::ActionListener, public velbric::assets::SequenceListener {
    VELBRIC_NODE(MippoSays, "units.unit1.activity.mipposays::MippoSays")
public:
    enum class Stage { Welcome, Starting, Rounds, Popup, Over };

    static constexpr unsigned MAX_ROUNDS = 7;
    static constexpr int kCameraWidth = 1050;
    static constexpr int kCameraHeight = 795;
    // Seconds of a round.
    static constexpr double kLeadIn = 2;
    static constexpr double kLeadInWithPhrase = 4;
    static constexpr double kPauseAfterPhraseRound = 3;
    static constexpr double kPopupTimeout = 12;
    static constexpr double kAfterLastRound = 5;

    /// `level`: 1, 2 or 3.
    explicit MippoSays(unsigned level = 1);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] unsigned level() const { return _actualLevel; }
    /// The round about to start (1 before the first).
    [[nodiscard]] unsigned round() const { return _actualRound; }
    [[nodiscard]] bool isMippoSays() const { return _isMippoSays; }
    [[nodiscard]] unsigned greenButtonsClicks() const { return _greenButtonsClicks; }
    /// The motion key shown now.
    [[nodiscard]] const std::string& action() const { return _action; }
    /// The node of the motion shown now.
    [[nodiscard]] velbric::ui::SequenceNode* motionNode() const { return _mippoNode.get(); }
    /// How many times the game screen and the camera were started (once a visit).
    [[nodiscard]] int starts() const { return _starts; }
    /// The trophies the game ended with, -1 before its end.
    [[nodiscard]] int trophies() const { return _trophies; }
    [[nodiscard]] MippoSaysData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<mipposaysdata_layouts::layout_S_game_screen>& gameScreen() const
    {
        return _gameScreen;
    }
    [[nodiscard]] const shared::CameraCountdown& camera() const { return _camera; }

    /// The node id and the atlas of a motion key (kicking's key is short of its name).
    [[nodiscard]] static std::string_view motionName(std::string_view action);

protected:
    void onAddedToStage() override;
    void update(double seconds) override { _delays.advance(seconds); }
    void onDispose() override;
    void beforeLeaving() override;

private:
    void loadGame();
    void showWelcome();
    void prepareGameScreen();
    void showGameScreen();
    void showNextAction();
    void showMotion(std::string_view action);
    /// Passes of the current motion's repeated part that hold it for `seconds` from its start.
    [[nodiscard]] int heldPasses(double seconds) const;
    void openPopup();
    void closePopup();
    void answer(bool correct);
    void gotoTrophies(int trophies);
    void stopWelcome();

    unsigned _actualLevel;
    unsigned _actualRound = 1;
    unsigned _greenButtonsClicks = 0;
    bool _isMippoSays = false;
    bool _isMippoSaysPrev = false;
    bool _isFirstShowedPopup = true;
    std::string _action;
    std::string _action2;
    int _numTimes = -1;
    int _numTimes2 = -1;
    double _time2 = 0;
    int _starts = 0;
    int _trophies = -1;
    Stage _stage = Stage::Welcome;

    ActionsData _actionsData;
    base::Ref<MippoSaysData> _data;
    base::Ref<common::CommonLayout> _commonLayout;
    shared::CameraCountdown _camera{this};
    base::Ref<velbric::core::NodeGroup> _gameNode;
    base::Ref<mipposaysdata_layouts::layout_S_welcome_screen> _welcomeScreen;
    base::Ref<mipposaysdata_layouts::layout_S_game_screen> _gameScreen;
    base::Ref<common::Script> _tutorialScript;
    base::Ref<velbric::ui::SequenceNode> _mippoNode;
    shared::game::Delays _delays{*this};
};

}  // namespace units::unit1::activity::mipposays
