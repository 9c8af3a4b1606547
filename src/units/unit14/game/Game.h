#pragma once

#include <memory>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit14/KidoraScene.h"
#include "units/unit14/common/Kit.h"
#include "units/unit14/game/GameData.h"
#include "units/unit14/game/PropertiesGame.h"
#include "units/unit14/game/RoundsData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit14::game {

class Road;
class Tutorial;

/// Unit 14's ice-cream delivery. Drakko drives his van along a road of three sections, one slider
/// swipe a section, to a fork where the child taps the sign with more, fewer, the most or the
/// fewest things. A wrong road brings road works to the next road and melts the ice cream; the
/// third ends the game on Drakko cross beside a melted pot, and eight forks end on the delivery
/// to his friends. The first two games of a run open with a tutorial in which the hand drives.
///
/// The scene owns its bindings, its tunables, its round table and the rotations of its lines;
/// each game's screen and parts (the road, the tutorial) belong to the game's `Play`, which the
/// flow drops at the game's end. The scene listens to the buttons; the road to the slider and the
/// signs.
class Game : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game, "units.unit14.game::Game")
public:
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned MAX_ROUNDS = 8;
    /// Seconds of each ending's film before it fades, and of its fade.
    static constexpr double kAngrySeconds = 7;
    static constexpr double kDeliverySeconds = 5;
    static constexpr double kEndFade = 0.6;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // What the parts and the tests read.
    [[nodiscard]] unsigned level() const { return _level; }
    [[nodiscard]] unsigned round() const { return _round; }
    [[nodiscard]] unsigned numErrors() const { return _numErrors; }
    [[nodiscard]] unsigned tutorial() const { return _tutorial; }
    [[nodiscard]] bool roadWorks() const { return _roadWorks; }
    [[nodiscard]] bool waitingForUserInteraction() const { return _waiting; }
    [[nodiscard]] unsigned roadLength() const { return _roadLength; }
    [[nodiscard]] unsigned numSwipes() const { return _numSwipes; }
    [[nodiscard]] double minDistanceSlide() const { return _minDistanceSlide; }
    [[nodiscard]] const RoundsData& roundsData() const { return _roundsData; }
    [[nodiscard]] bool playing() const { return staged<Play>() != nullptr && staged<Play>()->screen != nullptr; }
    /// The round's screen; throws between rounds.
    [[nodiscard]] gamedata_layouts::layout_S_game& screen() const { return *stage<Play>().screen; }
    [[nodiscard]] Road& road() const;
    [[nodiscard]] Tutorial& tutorialPart() const;
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] shared::game::IdleLadder& idle() { return _idle; }
    /// Which ending shows: none while a round plays.
    enum class Ending : std::uint8_t { None, Angry, Delivery };
    [[nodiscard]] Ending ending() const { return staged<Play>() != nullptr ? staged<Play>()->ending : Ending::None; }
    /// Levels of this game started in this run of the application.
    [[nodiscard]] static unsigned numStarts();

    // What the road and the tutorial call back.
    /// Sets up the next round (or the same one, `inc` false), or an ending.
    void prepareGame(bool inc = true);
    /// Switches between the tutorial (`TUTORIAL_1`) and play, setting the round up again.
    void setTutorial(unsigned mode);
    /// The car has reached the fork in play: the question, then the idle ladder from rung 2.
    void askQuestion();
    /// A sign was chosen (or the ladder took a wrong road): counts it and says so.
    void choose(unsigned sign, bool automatic);
    /// Shows or hides the help button.
    void showHelp(bool shown);
    /// Restarts the idle ladder at `rung` with `seconds` to wait; none in the tutorial.
    void armIdle(int rung, double seconds);
    void stopIdle();
    /// The engine-start effect of the next good swipe, 1 to 3 in turn.
    unsigned nextSwipeEffect();

private:
    /// One game of a level, from its start to its end.
    struct Play : shared::game::Level {
        base::Ref<velbric::core::NodeGroup> gameContainer;
        base::Ref<gamedata_layouts::layout_S_game> screen;
        base::Ref<common::Script> tutorialScript;
        std::unique_ptr<Road> road;
        std::unique_ptr<Tutorial> tutorial;
        Ending ending = Ending::None;
        ~Play() override;
    };

    void levelLoaded() override;
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> play();
    void startGame();
    void startMusic();
    void buildRound();
    void showEnding(Ending ending);
    void playAudioStart();
    bool idlePrompt(int rung);
    void sayPrompt(const base::Ref<velbric::assets::Audio>& line, int rungAfter, double seconds);
    void help();
    void roundOver();

    PropertiesGame _properties;
    RoundsData _roundsData;
    shared::game::VoiceRotation _drivingPrompts;
    shared::game::VoiceRotation _goodJobs;
    shared::game::VoiceRotation _nopes;
    shared::game::VoiceRotation _idleLines;
    base::Ref<shared::game::LineEnds> _ends;        ///< feedback lines, whose end moves the game on
    base::Ref<shared::game::LineEnds> _promptEnds;  ///< prompts, whose end climbs the idle ladder
    shared::game::IdleLadder _idle;
    base::Ref<common::CommonLayout> _commonLayout;

    unsigned _level = 1;
    unsigned _round = 1;
    unsigned _numErrors = 0;
    unsigned _maxErrors = 3;
    unsigned _roadLength = 3;
    unsigned _numSwipes = 1;
    double _minDistanceSlide = 50;
    unsigned _tutorial = TUTORIAL_NONE;
    unsigned _swipeEffectIndex = 1;
    bool _roadWorks = false;  ///< the last road was wrong: road works and melting on the next
    bool _waiting = false;    ///< the car stands at the fork and the question has been asked
    bool _loaded = false;
};

}  // namespace units::unit14::game
