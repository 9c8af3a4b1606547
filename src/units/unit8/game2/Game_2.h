#pragma once

#include <memory>
#include <string>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/StarRow.h"
#include "units/unit8/KidoraScene.h"
#include "units/unit8/common/Kit.h"
#include "units/unit8/game2/GameData.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit8::game2 {

class Catcher;
class Pieces;
class PropertiesGame;

/// What a level of the catching game reads when it starts. Only a tuning panel changes them.
struct ShapeDropTunables {
    double velocityPieces = 3;     ///< fall, design units a frame
    double time = 2.5;             ///< seconds between two shapes
    double numPiecesDistract = 3;  ///< random picks before each forced one
    double round = 1;              ///< the round a level starts at
    double pieceTotalRound = 8;    ///< catches a round, and stars shown
};

/// Unit 8's catching game, the menu's extra activity. The child picks one of three levels; a level
/// has five rounds, and in each a friend with a bucket (Drakko in rounds 1, 3 and 5, Mippo in 2 and
/// 4) stands under four columns of falling shapes. Holding the left or right arrow walks the friend;
/// eight catches of the round's shape fill the row of stars and bring the other friend in. After
/// the last round the friends' rocket fills up, the child presses its button, it takes off and the
/// game returns to the unit menu. The first two game starts of a run open with a walking tutorial.
///
/// The scene is the flow of the game: the selection (the kit's flow), the play screen and its
/// walking, the round starts with their countdown, the stars, the idle and help lines, the change
/// of friend and the rocket. The falling shapes are the level's piece layer (`Spawner`), the
/// friends their controllers (`Catcher`), the tutorial its node (`Tutorial`); they call back the
/// operations below. The scene owns its bindings; each level's state is its `Stage`.
class Game_2 : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game_2, "units.unit8.game2::Game_2")
public:
    using Tunables = ShapeDropTunables;
    static inline Tunables tunables;

    /// The walking group's limits, and its middle.
    static constexpr float kLeftEdge = 100;
    static constexpr float kRightEdge = 924;
    static constexpr float kMiddle = 512;

    Game_2();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // Called by the piece layers.
    void showObjects(const std::string& tag, base::Ref<velbric::assets::Audio> line);
    void statusPiece(const std::string& type);
    [[nodiscard]] const std::string& getDirection() const { return _direction; }
    void changeCharacter();
    void endGame();

    // Called by the friends and the tutorial.
    void startNewRound();
    void endMovementCharacter();
    void colocatedCharacter();
    void moveDrakkoIntoScene();
    void showButtons();
    void moveDrakkoDirection(const std::string& direction);
    void stopDrakko();
    void endTutorial();
    void hideCommonLayout();

    // What the parts and the tests read.
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] bool inGame() const { return staged<Stage>() != nullptr && staged<Stage>()->game; }
    [[nodiscard]] bool tutorialRuns() const { return inGame() && staged<Stage>()->startTutorial; }
    [[nodiscard]] bool playing() const { return inGame() && staged<Stage>()->startPlay; }
    [[nodiscard]] bool inPayoff() const { return inGame() && staged<Stage>()->film != nullptr; }
    [[nodiscard]] int roundsStarted() const { return inGame() ? staged<Stage>()->roundsStarted : 0; }
    [[nodiscard]] bool drakkoPlays() const { return !inGame() || staged<Stage>()->drakkoPlays; }
    [[nodiscard]] gamedata_layouts::layout_S_game& gameLayout() const { return *stage<Stage>().game; }
    [[nodiscard]] Catcher& character() const;
    [[nodiscard]] Catcher& drakko() const;
    [[nodiscard]] Catcher& mippo() const;
    [[nodiscard]] Pieces& pieces() const;
    [[nodiscard]] shared::game::StarRow& stars() const { return *stage<Stage>().stars; }
    [[nodiscard]] common::CommonLayout& overlay() const { return *stage<Stage>().overlay; }
    [[nodiscard]] velbric::core::NodeGroup* endLayout() const
    {
        return inGame() ? staged<Stage>()->endgame.get() : nullptr;
    }
    /// The template child of the level's pieces that shows `tag`, for the friends' bubbles.
    [[nodiscard]] velbric::ui::AnimationNode* pictureOf(const std::string& tag) const;
    [[nodiscard]] shared::game::IdleLadder& idle() { return _idle; }
    /// Game starts in this run of the application.
    [[nodiscard]] static int starts();

protected:
    void step(double seconds) override;
    void loadSelection() override;
    void onDispose() override;

private:
    /// A game of the chosen level, from the building of its screen to the end of the rocket.
    struct Stage : shared::game::Level {
        base::Ref<gamedata_layouts::layout_S_game> game;
        base::Ref<common::CommonLayout> overlay;
        base::Ref<velbric::core::Node> piecesNode;
        base::Ref<common::Script> timeWait;
        base::Ref<common::Script> tutorialScript;
        std::unique_ptr<shared::game::StarRow> stars;
        base::Ref<shared::Film> film;
        base::Ref<gamedata_layouts::layout_S_endgame> endgame;
        bool drakkoPlays = true;
        bool firstRound = true;
        bool startPlay = false;
        bool startTutorial = false;
        bool startWalking = false;
        bool velocity = false;
        bool ended = false;  // the last round is won
        bool tookOff = false;
        float helpTo = -1;  // where a helping walk stops; negative: none
        int roundsStarted = 0;
        int wrongInRow = 0;
        ~Stage() override;
    };

    shared::game::GameFlow::Selector makeSelector();
    void picked(int level);
    void configureGame();
    void startCountDown();
    void endTime();
    void blockScene();
    void resetVelocity();
    void walk(const std::string& direction);
    void stopWalking();
    void endColocated();
    bool playAudioIdle(int rung);
    void playAudioHelp();
    void helpAlong();
    void goEndGame();
    void launched();
    void startFly();
    void flown();
    void home();

    int _level = 1;
    std::string _direction;
    double _velotityX = 4;
    double _addVelocity = 0.05;
    bool _firstAudio = false;
    int _audioIdleSelec = 0;
    int _audioHelpSelec = 0;
    shared::game::IdleLadder _idle;
    base::Ref<shared::game::LineEnds> _ends;
    base::Ref<PropertiesGame> _properties;  // the tuning panel of a debug build
};

}  // namespace units::unit8::game2
