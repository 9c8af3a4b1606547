#pragma once

#include <array>
#include <memory>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit10/KidoraScene.h"
#include "units/unit10/common/Kit.h"
#include "units/unit10/game2/GameData.h"
#include "units/unit10/game2/Rules.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit10::game2 {

using gamedata_layouts::layout_S_game;

/// Unit 10's lighthouse game. At night the lighthouse lights a sequence of coloured lamps and the
/// child repeats it on a row of coloured buttons; each right sequence sends a friend's boat
/// across the sea, and nine rounds make a level. The fourth wrong answer of a level ends it with
/// a game-over picture; the ninth round brings the celebration film. The first two game starts
/// of a run open with a tutorial in which the hand repeats a short sequence.
///
/// The scene keeps one game in its `Stage`; the flow drops it, with its waits, at the end of the
/// level, at back and at home.
class Game : public shared::game::FlowGame<KidoraScene, GameData>,
             public velbric::ui::ActionListener,
             public velbric::assets::SequenceListener,
             public velbric::assets::AnimationListener {
    VELBRIC_NODE(Game, "units.unit10.game2::Game")
public:
    static constexpr double kMusicVolume = 0.3;
    static constexpr double kFiestaVolume = 0.3;
    /// Game starts in a run that open with the tutorial.
    static constexpr unsigned kTutorialStarts = 2;
    /// The tunables: seconds a lamp takes to light and to go dark, seconds it stays lit, design
    /// units a far and a near boat move a frame step, and the wrong answers that end a level.
    static constexpr double kFlashSpeed = 0.3;
    static constexpr double kFlashDuration = 1;
    static constexpr double kFarBoatsSpeed = 0.04;
    static constexpr double kNearBoatsSpeed = 2;
    static constexpr unsigned kMaxErrors = 4;
    /// The waits of the idle prompts: after a display, and after a prompt.
    static constexpr double kFirstIdle = 7;
    static constexpr double kLaterIdle = 15;
    static constexpr double kGameOverSeconds = 5.4;
    static constexpr double kCelebrationSeconds = 10.4;

    Game();

    /// One game: its screen, its rules and its waits. Dropped by the flow.
    struct Stage : shared::game::Level {
        Stage(Game& game, int level);
        ~Stage() override;
        void leaving() override;

        Game& game;
        shared::game::Delays delays;
        base::Ref<shared::game::LineEnds> ends;
        base::Ref<layout_S_game> nodeGame;
        base::Ref<common::CommonLayout> commonLayout;
        base::Ref<common::Script> tutorialScript;
        base::Ref<velbric::core::NodeGroup> payoff;
        std::unique_ptr<shared::game::IdleLadder> idle;
        std::unique_ptr<shared::game::EndScreen> end;
        Rules rules{kMaxErrors};
        bool tutorial = false;
        /// Whether the boat on its way counts for a round: the tutorial's never does.
        bool boatAdvances = false;
        bool ended = false;
        shared::game::Delays::Id mippoIdle = 0;
        shared::game::Delays::Id tutorialDisplay = 0;
    };

    /// The buttons of the row, left to right.
    [[nodiscard]] static std::vector<base::Ref<velbric::core::Node>> rowOf(const Stage& stage);
    /// The lamp group of a colour.
    [[nodiscard]] static base::Ref<velbric::core::Node> lampOf(const Stage& stage, Colour colour);
    /// The glow of the button at `index` of the row.
    [[nodiscard]] static base::Ref<velbric::core::Node> haloOf(const Stage& stage, std::size_t index);
    /// The near boats, 1 to 4.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> boat(int number, const Stage& stage) const;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;

protected:
    void loadSelection() override;
    void step(double seconds) override;

private:
    static base::Ref<GameData> readData();
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<Stage> startGame(int level);
    void runTutorial(Stage& stage);
    void endTutorial(Stage& stage);
    void skipTutorial(Stage& stage);
    void prepareGame(Stage& stage);
    void removeHalos(Stage& stage);
    void buildRow(Stage& stage);
    void playRoundIntroduction(Stage& stage);
    void iluminateLamp(Stage& stage, std::size_t i, double delay = 0);
    void shown(Stage& stage);
    void press(Stage& stage, std::size_t button);
    void simulatePressButton(Stage& stage, std::size_t i, bool autoTurnOff = true);
    void flash(const base::Ref<velbric::core::Node>& node, double hold, bool turnOff = true);
    void showError(Stage& stage, bool lost);
    void upRound(Stage& stage);
    void showPayOffScreen(Stage& stage);
    void showGameOver(Stage& stage);
    void help(Stage& stage);
    bool idlePrompt(Stage& stage, int rung);
    void showBoat(Stage& stage);
    void boatGone(Stage& stage, int number);
    void prepareMiniBoats(Stage& stage);
    void bob(const base::Ref<velbric::core::Node>& boat, double posY, double depth, double minSpeed, double maxSpeed,
             bool up);
    void mippo(Stage& stage, int state, int loops = 0);
    void mippoIdleLater(Stage& stage);
    void helpTouchable(Stage& stage, bool touchable);
    void dropLayout(Stage& stage);

    shared::game::ShuffleBag _boats{4};
    shared::game::VoiceRotation _introductions;
    unsigned _lastCorrect = 0;
    unsigned _lastIncorrect = 0;
};

}  // namespace units::unit10::game2
