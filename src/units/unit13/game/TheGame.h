#pragma once

#include <memory>
#include <span>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit13/common/Kit.h"
#include "units/unit13/game/RoundsTable.h"

namespace velbric::core {
class NodeGroup;
class TouchEvent;
}  // namespace velbric::core
namespace units::shared::game {
class LineEnds;
}

namespace units::unit13::game {

class Characteres;
class ContainersHat;
class Game;
class GameData;
class Hat;
class Questions;
class Tutorial;

/// One level of the sorting hats, from its start to its finish: the tutorial on the first two
/// level starts of a run, then the level's eight rounds. In each, the friends come in, the tray
/// offers their hats, the child drags each onto its friend, and the question follows; a wrong
/// first answer asks again once. Ten seconds without a hat placed bring a reminder, ten without
/// an answer the question again and then, ten more on, the round ends unanswered. Five right
/// answers of eight bring the dance at the finish, fewer the sad friends.
///
/// Made by the scene when a level has loaded and dropped by the flow at the level's end, at back
/// and at home: its screen and everything it scheduled (delays, tweens, waits for lines) belong
/// to its screen node, which goes with it, so a level that was left does nothing more.
class TheGame : public shared::game::Level {
public:
    /// Seconds without a hat placed before the reminder, and without an answer before the
    /// question comes again.
    static constexpr double kTimeIdle = 10;
    static constexpr double kTimeAnswer = 10;
    /// Right answers of a level that bring the dance.
    static constexpr unsigned kGoodFinish = 5;

    TheGame(Game& scene, int level, base::Ref<common::CommonLayout> layout);
    ~TheGame() override;

    // What the scene calls.
    void update(double seconds);
    void touch(velbric::core::TouchEvent& event);
    /// A button of the round screen (yes, no); true when it was one.
    bool pressed(const std::string& tag);
    void pushSkip();
    void puhsHelp();
    /// Back was pressed: the level stops where it stands and acts no more.
    void leave();

    // What the pieces call.
    void startPlay();
    void playTimer();
    void stopTimer();
    void resetTimer();
    void movesHat(Hat& hat);
    void startQuestion();
    void starSecondIddle();
    void enabledButtons();
    void failQuestion(bool panel);
    void resetGame(bool right, bool errorSounds);
    void endTransitions();
    void soundHatGood();
    void soundHatError();
    void okQuestion();
    void disabledHelpButton();
    void enabledHelpButton();
    /// A round that ends by an answer no longer waits to end unanswered.
    void cancelResolution();
    void setTransition(bool on) { _transition = on; }

    // What the pieces read.
    [[nodiscard]] const base::Object& owner() const { return *_screen; }
    [[nodiscard]] shared::game::Delays& delays() const;
    [[nodiscard]] shared::game::LineEnds& lines() const { return *_lines; }
    [[nodiscard]] GameData& data() const;
    [[nodiscard]] ContainersHat& tray() const { return *_tray; }
    [[nodiscard]] Characteres& row() const { return *_row; }
    [[nodiscard]] Questions& questions() const { return *_questions; }
    [[nodiscard]] const RoundTable& table() const;

    // What the tests read.
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] unsigned goodAnswers() const { return _goodAnswer; }
    [[nodiscard]] bool tutorialPlaying() const;
    [[nodiscard]] bool question() const { return _colocatedHats; }
    [[nodiscard]] bool counting() const { return _startTimer; }
    [[nodiscard]] double idleLeft() const { return _timerIdle; }
    [[nodiscard]] double answerLeft() const { return _timerAnswer; }
    [[nodiscard]] bool finished() const { return _finished; }
    [[nodiscard]] bool left() const { return _left; }
    [[nodiscard]] velbric::core::NodeGroup& screen() const { return *_screen; }

private:
    struct Finish : shared::game::EndScreen {
        explicit Finish(TheGame& game) : game(game) {}
        void show() override { game.showFinish(); }
        [[nodiscard]] double seconds() const override { return kFinishSeconds; }
        TheGame& game;
    };
    static constexpr double kFinishSeconds = 6;

    void startRound();
    void soundRound();
    void soundGoodAnswer();
    void soundErrorAnswer();
    void timeIddleSecondPart();
    void reselvedRound(bool errorSounds);
    void nextRound();
    void showFinish();
    void helpLine(const base::Ref<velbric::assets::Audio>& line, double wait);

    Game& _scene;
    int _level;
    std::span<const RoundTable, kRoundsPerLevel> _tables;
    base::Ref<velbric::core::NodeGroup> _screen;
    base::Ref<common::CommonLayout> _layout;
    base::Ref<shared::game::LineEnds> _lines;
    base::Ref<shared::game::LineEnds> _helpLines;
    std::unique_ptr<ContainersHat> _tray;
    std::unique_ptr<Characteres> _row;
    std::unique_ptr<Questions> _questions;
    std::unique_ptr<Tutorial> _tutorial;
    shared::Drag _drag;
    Hat* _carried = nullptr;
    Finish _finish{*this};

    int _round = 0;
    unsigned _goodAnswer = 0;
    bool _colocatedHats = false;
    bool _startTimer = false;
    bool _transition = false;
    int _numTransition = 0;
    double _timerIdle = kTimeIdle;
    double _timerAnswer = kTimeAnswer;
    int _iddleSecondPart = 1;
    bool _switchSounds = false;
    int _pushInHelp = 0;
    bool _chek = false;
    int _typeGoodAnswer = 1;
    int _typeFailAnswer = 1;
    shared::game::Delays::Id _resolution = 0;
    shared::game::Delays::Id _retry = 0;
    bool _finished = false;
    bool _left = false;
    bool _playing = false;  // the rounds have started, after the tutorial or without one
};

}  // namespace units::unit13::game
