#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/shared/quiz/IdlePrompts.h"
#include "units/shared/quiz/LevelScreen.h"
#include "units/shared/quiz/Presenter.h"
#include "units/shared/quiz/QuizUnit.h"
#include "units/shared/quiz/TapFeedback.h"
#include "units/shared/quiz/Tutorial.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Audio;
class VideoTexture;
}  // namespace velbric::assets
namespace velbric::core {
class Node;
class NodeGroup;
class Scene;
class SceneData;
}  // namespace velbric::core
namespace velbric::ui {
class Button;
}

namespace units::shared {
class UnitScene;
}
namespace units::shared::game {
class GameClock;
}  // namespace units::shared::game

namespace units::shared::quiz {

class RoundFlow;
class TileGrid;
class QuizClock;
class TallyScreen;

/// The picture-grid quiz: a level selection, then a grid of pictures on which the child finds
/// every picture that answers a spoken question, over rounds, against a clock or a count, with a
/// tally at the end. One design for every unit that has it; the unit's row (`QuizUnit`) gives its
/// lines, tables and the few places where it behaves differently.
///
/// Owned by the unit's quiz scene, which hands it its scene file (`data`, whose layouts
/// "levelselector", "game" and "buttons" it shows) and forwards its frame steps, activation
/// and stage entry. It holds the state of a level, shows the level selection, starts and clears
/// a level, and routes what it listens to (its buttons, tiles and lines) to its
/// companions: the grid, round flow, clock and tally, made anew at every start of a level, and
/// the presenter, tap feedback, idle prompts and tutorial, which live as long as the quiz.
class Quiz : public base::Object,
             public velbric::ui::ActionListener,
             public velbric::core::TouchListener,
             public velbric::assets::AudioListener {
public:
    /// `common` is the unit's common scene: its corner buttons and pointing hand.
    Quiz(UnitScene& scene, velbric::core::SceneData& data, velbric::core::SceneData& common, const QuizUnit& unit,
         const QuizTags& tags);
    ~Quiz() override;

    /// The quiz's name in the run record of its unit.
    static constexpr const char* kGame = "quiz";

    // From the scene.
    void onAddedToStage();
    void update(double seconds);
    void onActivated();
    void onDeactivated();
    /// Leaves the quiz: what the home button does. The scene switches to the unit menu.
    std::function<void()> onHome;

    /// What a unit may tune: the hits that end level 1, and the clock's seconds by mode (1 to 4,
    /// 0 for untimed). Read at every start of a level; none: 25 hits and the unit's row.
    struct Limits {
        int level1Hits = 25;
        std::array<double, 5> seconds{};
    };
    std::function<Limits()> limits;
    /// Opens the unit's tuning panel; set, the level selection of a debug build shows the common
    /// panel button ("properties"), which calls it.
    std::function<void()> tuning;

    // Listeners.
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    // The state of a level, read and written by the companions.
    const QuizUnit& unit;
    const QuizTags tags;
    int level = 1;  ///< 1 to 3; two players: 3 at the pick, 4 from the first fill
    int round = 1;
    bool twoPlayers = false;
    std::size_t correctQuestion = 0;
    int totalCorrects = 0;
    int score = 0;  ///< stars landed on the current grid
    int correctsLevel1 = 0;
    int consecutiveErrors = 0;
    int tutorialStep = 0;
    int miniTutorialStep = 0;
    int numTimesHelpButtonTapped = 0;
    bool gridBlocked = false;
    bool levelEnded = false;
    std::vector<std::string> answersUsed;
    Entry lastAudio;  ///< the first half of the question asked last
    std::vector<std::string> audiosPlayed;
    std::vector<std::string> found;  ///< tags of every hit of the level, for the tally

    game::VoiceRotation correctRotation, level1OverRotation, anotherRotation, tryAgainRotation;

    /// The mode's index in the per-mode tables: the level, 4 with two players.
    [[nodiscard]] int mode() const { return twoPlayers ? 4 : level; }
    [[nodiscard]] const Question& question() const;
    [[nodiscard]] velbric::core::SceneData& data() const;
    /// A fresh copy of one of the unit's common nodes: "home", "back", "help", "skip", "tutorial_mippo_hand".
    [[nodiscard]] base::Ref<velbric::core::Node> common(std::string_view id) const;
    [[nodiscard]] velbric::core::NodeGroup& nodeGame() const;
    [[nodiscard]] velbric::core::NodeGroup& scene() const;
    [[nodiscard]] UnitScene& unitScene() const;
    /// The audio of an entry of the scene file.
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(Entry line) const;
    /// The audio of an id made at run time (a found picture's word, a count), which the scene file must hold.
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const;
    /// Stops every voice line, then plays `line`, reporting its end to the quiz when `listen`; none: nothing.
    void say(Entry line, bool listen = false, bool stopOthers = true);
    void say(std::string_view id, bool listen = false, bool stopOthers = true);
    void sound(Entry effect, double volume = -1);
    [[nodiscard]] bool voicePlaying() const;

    game::Delays delays{*this};      ///< the quiz's own: prompts, lines, time-outs; cleared by many steps
    game::Delays gridDelays{*this};  ///< the grid's fills, drops and hand; cleared with the screen and the miss-out

    [[nodiscard]] TileGrid* grid() const;
    [[nodiscard]] RoundFlow* rounds() const;
    [[nodiscard]] QuizClock* clock() const;

    // Operations for the companions.
    /// Every button of `group` that listens to nobody yet reports to the quiz.
    void giveButtons(velbric::core::NodeGroup& group);
    void setBlockGrid() { gridBlocked = true; }
    void setUnBlockGrid();
    void playSection(std::string_view section, velbric::assets::VideoTexture* video = nullptr, int loops = 0);
    void resetIdleTimer(bool resetTimes = true);
    void repeatCurrentQuestion(bool listen = false);
    void finishMiniTutorial();
    void playHint();
    void showEasel(std::string_view id);
    void hideEasel();
    [[nodiscard]] const Presenter& presenter() const { return _presenter; }
    /// The presenter leaves: the tally screen takes the whole stage.
    void hidePresenter();
    /// The grid's half has been completed: praise, then the next step.
    void gridCompleted();
    /// A star landed; during the tutorial the steps move on here.
    void starLanded();
    /// The hand takes over the tutorial's grid.
    void tutorialHandTakesOver();
    /// The level is over (the clock ran out, or the last hit of level 1): the tally, once,
    /// `tallyAfter` seconds later.
    void endLevel(double tallyAfter);

private:
    /// One level's play, from a pick (or play again after the tutorial) to the level's end: its
    /// nodes and companions. The level selection's flow holds it and drops it at the level's end,
    /// at back and at home, after it has stopped the quiz's delays and media and before it empties
    /// the scene.
    struct Play;

    /// A fresh play of the level, built on the stage.
    std::unique_ptr<game::Level> startGame();
    /// Builds the level's play into `_play`. `afterTutorial`: the restart at the end of a full
    /// tutorial, which has set both steps to 0.
    void buildGame(bool afterTutorial);
    void blinkHelpButton();
    void finishTutorial();
    void onLineEnded(velbric::assets::Audio& audio);
    bool isLine(const velbric::assets::Audio& audio, Entry line) const;

    base::Weak<UnitScene> _scene;
    base::Weak<velbric::core::SceneData> _data;
    base::Weak<velbric::core::SceneData> _common;
    Play* _play = nullptr;  ///< the level in play, held by the level selection's flow; none between levels
    Presenter _presenter;
    TapFeedback _answers;
    IdlePrompts _idle;
    Tutorial _tutorial;
    LevelScreen _levels;
    bool _introPlayed = false;
};

}  // namespace units::shared::quiz
