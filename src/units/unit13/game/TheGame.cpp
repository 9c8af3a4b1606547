/*
 * Runs one level as a state machine driven by update(), touches and callbacks from the pieces it
 * owns. startRound() deals a table entry to the tray, the friends and the questions; dropped hats
 * go through movesHat() to the friends, and startQuestion() switches the level from sorting to
 * answering. An answer or a timeout ends in resetGame(), and two calls of endTransitions() then
 * lead to the next round or the finish. `_colocatedHats` tells which phase is on and so which
 * countdown runs, `_startTimer` whether it runs at all, and `_left` shuts the level down. Delays
 * and line ends are tied to the screen node through owner().
 */
#include "units/unit13/game/TheGame.h"

#include <stdexcept>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit13/game/Characteres.h"
#include "units/unit13/game/ContainersHat.h"
#include "units/unit13/game/Game.h"
#include "units/unit13/game/GameData.h"
#include "units/unit13/game/Hat.h"
#include "units/unit13/game/Questions.h"
#include "units/unit13/game/Tutorial.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit13::game {

using common::CommonLayout;
using shared::game::RunRecord;
using velbric::core::NodeGroup;

namespace {

constexpr double kNoAnswerResolves = 3;  // from the no-answer line to the round's end
// The error line starts at 0.5 s, so the retry at 2 s leaves it 1.5 s before it is cut.
constexpr double kRetryAfter = 2;        // from a wrong first answer to the question again
constexpr double kNopeLineAfter = 0.5;
constexpr double kHelpBackAfter = 2;
constexpr double kHelpWait = 1;
constexpr double kHelpPlacingWait = 1.6;
constexpr double kFinishFade = 1;
// The fade-out starts at 5 s and takes 1 s, ending at the 6 s that Finish reports to the flow.
// Change these together with kFinishSeconds.
constexpr double kFinishFadeOutAt = 5;
constexpr double kMusicVolume = 0.5;
constexpr float kStepBack = 0.3f;  // seconds of a hat's glide back to the shelf
constexpr int kTutorialPlays = 2;  // the first two level starts of a run

// Finds a group of the screen by id. A null result throws with the id in the message, so a layout
// that lacks a group fails by name rather than at some later dereference.
base::Ref<NodeGroup> group(NodeGroup& screen, const char* id)
{
    auto node = base::cast<NodeGroup>(screen.getNodeById(id));
    if (!node) {
        throw std::runtime_error(std::string("TheGame(): the round screen has no ") + id);
    }
    return node;
}

// Runs inside the member initialisers, because `_drag` is built from the finished screen before
// the constructor's body begins.
base::Ref<NodeGroup> makeScreen(Game& scene)
{
    auto screen = scene.data().layout_game();
    scene.addNode(screen);
    return screen;
}

}  // namespace

// The pieces receive *this while it is still being built, so their constructors can rely on the
// screen, the layout and the line waits, but not on pieces made after them.
TheGame::TheGame(Game& scene, int level, base::Ref<CommonLayout> layout)
    : _scene(scene),
      _level(level),
      _tables(configureLevels(level)),
      _screen(makeScreen(scene)),
      _layout(std::move(layout)),
      _lines(base::make<shared::game::LineEnds>()),
      _helpLines(base::make<shared::game::LineEnds>()),
      _drag(*_screen, *_screen)
{
    auto& d = data();
    _tray = std::make_unique<ContainersHat>(*this, *group(*_screen, "containershat"), *group(*_screen, "hatkinds"));
    _row = std::make_unique<Characteres>(*this, *group(*_screen, "characteres"));
    _questions = std::make_unique<Questions>(*this, *group(*_screen, "questions"), d);
    _tutorial = std::make_unique<Tutorial>(*this, *group(*_screen, "tutorial"), d, _layout);
    resetTimer();
    auto& record = RunRecord::of(13, "hats");
    // The counter goes up when the tutorial is chosen, not when it is completed: starts with 0 and
    // 1 show it, a start with 2 goes straight to the rounds. A skipped tutorial therefore counts
    // as shown.
    const bool tutorial = record.counter < kTutorialPlays;
    if (tutorial) {
        ++record.counter;
    }
    _layout->setMode(tutorial ? CommonLayout::MODE_SKIP : CommonLayout::MODE_BACK_HELP);
    // The screen is measured once it is on stage, as the loading screen hands the scene back.
    delays().after(0, &owner(), [this, tutorial] {
        if (tutorial) {
            _tutorial->init();
        } else {
            startPlay();
        }
    });
}

// Takes the level down in dependency order: first the waits for lines, whose callbacks reach into
// the pieces, then the pieces, and last the screen whose groups they were built on.
TheGame::~TheGame()
{
    data().audio_music_sortinghats_final()->stop();
    _lines->dispose();
    _helpLines->dispose();
    _tutorial = nullptr;
    _questions = nullptr;
    _row = nullptr;
    _tray = nullptr;
    _screen->removeFromParent(true);  // Everything the level scheduled belongs to it.
}

GameData& TheGame::data() const
{
    return _scene.data();
}

shared::game::Delays& TheGame::delays() const
{
    return _scene.delays();
}

// The entry of the current round. resetGame() raises `_round` at the end of a round, so from then
// until startRound() this is already the next round's entry. After the eighth round `_round` is 8,
// and the clamp keeps the index at 7.
const RoundTable& TheGame::table() const
{
    return _tables[static_cast<std::size_t>(std::min(_round, kRoundsPerLevel - 1))];
}

bool TheGame::tutorialPlaying() const
{
    return _tutorial && !_tutorial->over() && _tutorial->playing();
}

// Takes the frame's seconds from one countdown only: idle time while hats are being sorted, answer
// time once the question phase is on. A stopped clock loses nothing, so it resumes where it stood
// unless resetTimer() was called.
void TheGame::update(double seconds)
{
    if (!_startTimer || _left) {
        return;
    }
    if (!_colocatedHats) {
        _timerIdle -= seconds;
        if (_timerIdle <= 0) {
            // The clock stands still while the reminder is spoken, and the next ten seconds count
            // from the end of the line.
            stopTimer();
            _lines->play(data().audio_vo_hs6_idle1nosort(), &owner(), [this] {
                _timerIdle = kTimeIdle;
                playTimer();
            });
        }
    } else {
        _timerAnswer -= seconds;
        if (_timerAnswer <= 0) {
            timeIddleSecondPart();
        }
    }
}

// Reached directly or from the tutorial's end. Setting `_playing` is what lets the help button
// act, since puhsHelp() ignores presses before the rounds begin.
void TheGame::startPlay()
{
    _playing = true;
    data().audio_sfx_hs7_hatchime()->play();
    soundRound();
    // The tutorial's nodes go after the step that ended it.
    delays().after(0, &owner(), [this] { group(*_screen, "tutorial")->removeNodes(true); });
    _round = 0;
    startRound();
}

// `_round` must be set before this call, as all three pieces are dealt the same table(). The clock
// is left stopped; a later playTimer() starts it and opens the tray.
void TheGame::startRound()
{
    resetTimer();  // Each round counts from full: what one round spent never carries into the next.
    stopTimer();
    _colocatedHats = false;
    _iddleSecondPart = 1;
    _tray->init(table());
    _row->init(table());
    _questions->init(table());
    _layout->setMode(CommonLayout::MODE_BACK_HELP);
    enabledHelpButton();
}

// Says one of three opening lines in turn. The position is kept in RunRecord and not in the level,
// so a new level carries on the rotation. A counter of 0 means nothing was drawn yet and picks a
// random start; from 2 the order is 2, 3, 1.
void TheGame::soundRound()
{
    auto& rotation = RunRecord::of(13, "hatlines").counter;  // 1 to 3 once drawn
    if (rotation == 0) {
        rotation = static_cast<unsigned>(velbric::math::MathUtil::random(1, 3));
    }
    auto& d = data();
    const base::Ref<velbric::assets::Audio> lines[] = {d.audio_vo_hs3_lvl1go1(), d.audio_vo_hs3_lvl1go2(),
                                                       d.audio_vo_hs3_lvl1go3()};
    lines[rotation - 1]->play();
    rotation = rotation % 3 + 1;
}

// Starts the clock and also decides whether the tray takes touches: yes while sorting, no once the
// question phase is on. Callbacks that arrive after leave() stop at the first check.
void TheGame::playTimer()
{
    if (_left) {
        return;
    }
    _tray->setTouchable(!_colocatedHats);
    _startTimer = true;
}

void TheGame::stopTimer()
{
    _startTimer = false;
}

// Refills both countdowns but neither starts nor stops the clock, which is why callers pair it
// with stopTimer().
void TheGame::resetTimer()
{
    _timerIdle = kTimeIdle;
    _timerAnswer = kTimeAnswer;
}

// Follows one hat at a time through `_carried`: a touch picks it up, moves drag it, and the
// release hands it to movesHat(). A release with no hat in hand counts as a tap and goes to the
// friends.
void TheGame::touch(velbric::core::TouchEvent& event)
{
    if (_left) {
        return;
    }
    const auto& touch = event.touch();
    if (touch.isBegan() && _carried == nullptr) {
        Hat* hat = _tray->hatOf(touch.node());
        if (hat != nullptr && hat->getStatus() && _tray->touchable() && !_colocatedHats) {
            _carried = hat;
            _timerIdle = kTimeIdle;  // A hat in hand is no idle child.
            hat->lift(true);
            _drag.pickUp(hat->nodeRef(), touch, shared::Follow::AtFinger);
        }
    } else if (_carried != nullptr && touch.isMoved()) {
        _drag.follow(touch);
    } else if (_carried != nullptr && touch.isEnded()) {
        Hat* hat = _carried;
        // Cleared before the drop is handled, so the level holds no hat by the time movesHat()
        // runs the friends' code.
        _carried = nullptr;
        _drag.release();
        movesHat(*hat);
    } else if (touch.isEnded() && touch.node() != nullptr) {
        _row->tapped(*touch.node());
    }
}

bool TheGame::pressed(const std::string& tag)
{
    return !_left && _questions->pressed(tag);
}

// Offers the dropped hat to the friends. If getStatus() is still true afterwards, nobody took it,
// and it glides back to the shelf; otherwise it stays where the friends put it.
void TheGame::movesHat(Hat& hat)
{
    _row->moveHats(hat);
    if (hat.getStatus()) {
        hat.lift(false);
        _drag.glideBack({.seconds = kStepBack});
    }
    playTimer();
}

// Enters the question phase with a full answer countdown but a stopped clock, so the time spent
// saying the question is not taken from the child.
void TheGame::startQuestion()
{
    if (_left) {
        return;
    }
    stopTimer();
    _timerAnswer = kTimeAnswer;
    _colocatedHats = true;
    _tray->moveHatsCount();
    _questions->startSoundQuestion();
}

void TheGame::starSecondIddle()
{
    playTimer();
    _colocatedHats = true;
}

// Opens the answers, unless the friends are already leaving. Friends become tappable only for a
// Count question; a yes-or-no question is answered by its own buttons.
void TheGame::enabledButtons()
{
    if (_transition) {
        return;
    }
    enabledHelpButton();
    _row->enabledButtons(_questions->type() == QuestionType::Count);
}

// Handles an answer countdown that ran out, in two stages. The first repeats the question and
// gives ten more seconds from the end of the line. The second ends the round: the first time in a
// level after the no-answer line and 3 s, later at once with the error sounds.
void TheGame::timeIddleSecondPart()
{
    stopTimer();
    if (_iddleSecondPart == 1) {
        _timerAnswer = kTimeAnswer;
        _iddleSecondPart = 2;
        _lines->play(_questions->getAudio(), &owner(), [this] { playTimer(); });
        return;
    }
    _iddleSecondPart = 1;
    disabledHelpButton();
    if (!_switchSounds) {
        _switchSounds = true;
        data().audio_vo_hs6_idlenoanswer()->play();
        // The id is kept so that an answer given within these 3 s can call the ending off through
        // cancelResolution().
        _resolution = delays().after(kNoAnswerResolves, &owner(), [this] {
            _resolution = 0;
            reselvedRound(false);
        });
    } else {
        reselvedRound(true);
    }
}

void TheGame::cancelResolution()
{
    delays().cancel(_resolution);
    _resolution = 0;
}

// An unanswered round is passed on as not right, so it adds nothing to the score. The friends stop
// taking taps first.
void TheGame::reselvedRound(bool errorSounds)
{
    stopTimer();
    _row->disabledButton();
    resetGame(false, errorSounds);
}

// Gives the question a second try 2 s after a wrong answer. Without `panel` the whole question
// phase starts over; with it the yes and no buttons are opened again and the clock starts at once.
void TheGame::failQuestion(bool panel)
{
    _tray->recolocatedHats();
    resetTimer();
    stopTimer();
    soundErrorAnswer();
    // Only one retry may be pending, or the question would be asked twice.
    delays().cancel(_retry);
    _retry = delays().after(kRetryAfter, &owner(), [this, panel] {
        _retry = 0;
        shared::stopMedia(shared::media::kVoices);  // An error line still playing is cut.
        if (!panel) {
            startQuestion();
        } else {
            _tray->moveHatsCount();
            _questions->startSoundQuestion();
            _questions->enabledButtons();
            playTimer();
        }
    });
}

// Closes the round for every outcome; `errorSounds` matters only when `right` is false. Pending
// endings and retries are cancelled first, since either would otherwise fire into the next round.
// The next round is not started here but by endTransitions().
void TheGame::resetGame(bool right, bool errorSounds)
{
    _iddleSecondPart = 1;
    stopTimer();
    cancelResolution();
    delays().cancel(_retry);
    if (right) {
        ++_goodAnswer;
        soundGoodAnswer();
    } else if (errorSounds) {
        soundErrorAnswer();
    }
    _row->resetGame(right);
    _questions->resetGame();
    _tray->reset();
    ++_round;
    // Help may demonstrate the placing once more in the new round.
    _chek = false;
    _colocatedHats = false;
    _tray->setTouchable(false);
    disabledHelpButton();
}

// Waits for two reports before moving on: the first only raises the count to 1, the second clears
// it and starts the next round. A piece that reported twice would start it early.
void TheGame::endTransitions()
{
    if (++_numTransition < 2) {
        return;
    }
    _numTransition = 0;
    nextRound();
}

void TheGame::nextRound()
{
    _transition = false;
    _pushInHelp = 0;
    enabledHelpButton();
    if (_round < kRoundsPerLevel) {
        startRound();
        soundRound();
        return;
    }
    // With `_round` at 8 the flow takes over; it shows `_finish`, whose show() comes back to
    // showFinish().
    _finished = true;
    stopTimer();
    _scene.flow().end(_finish);
}

// Picks the ending by score: 5 right answers show the dance, 4 the sad friends. Only the dance
// swaps the music, and the destructor stops its tune.
void TheGame::showFinish()
{
    auto finish = group(*_screen, "finish");
    finish->toFront();
    finish->setVisible(true);
    finish->setAlpha(0);
    _layout->setMode(CommonLayout::MODE_BACK);
    stopTimer();
    auto& d = data();
    if (_goodAnswer >= kGoodFinish) {
        d.audio_music_sortinghats_game()->stop();
        auto dance = group(*finish, "goddfinsh");
        dance->setVisible(true);
        for (const auto& node : dance->getNodesByClass<velbric::ui::AnimationNode>()) {
            base::cast<velbric::ui::AnimationNode>(node)->play(-1);
        }
        auto music = d.audio_music_sortinghats_final();
        music->setVolume(kMusicVolume);
        music->play(-1);
    } else {
        auto sad = group(*finish, "badfinish");
        sad->setVisible(true);  // The game's music plays on.
        for (const auto& node : sad->getNodesByClass<velbric::ui::AnimationNode>()) {
            base::cast<velbric::ui::AnimationNode>(node)->play(-1);
        }
    }
    tween::to(finish, kFinishFade, {.alpha = 1}).ease(tween::ease::cubicOut);
    tween::to(finish, kFinishFade, {.alpha = 0}).ease(tween::ease::cubicOut).delay(kFinishFadeOutAt);
}

void TheGame::soundGoodAnswer()
{
    auto& d = data();
    const base::Ref<velbric::assets::Audio> lines[] = {d.audio_vo_hs5_goodjob1(), d.audio_vo_hs5_goodjob2(),
                                                       d.audio_vo_hs5_goodjob3()};
    lines[_typeGoodAnswer - 1]->play();
    // Steps 1, 2, 3 and back to 1, as 3 % 3 + 1 = 1; the rotation starts anew with each level.
    _typeGoodAnswer = _typeGoodAnswer % 3 + 1;
}

// Plays the error sound at once and the spoken line half a second later, then gives help back at 2
// s. The line is captured by value because `_typeFailAnswer` has already moved on when the delay
// fires.
void TheGame::soundErrorAnswer()
{
    auto& d = data();
    d.audio_sfx_hs7_nope()->play();
    const base::Ref<velbric::assets::Audio> lines[] = {d.audio_vo_hs5_nope1(), d.audio_vo_hs5_nope2(),
                                                       d.audio_vo_hs5_nope3()};
    auto line = lines[_typeFailAnswer - 1];
    _typeFailAnswer = _typeFailAnswer % 3 + 1;
    delays().after(kNopeLineAfter, &owner(), [line] { line->play(); });
    delays().after(kHelpBackAfter, &owner(), [this] {
        if (!_transition) {
            enabledHelpButton();  // Once the friends leave, help waits for the next round.
        }
    });
}

void TheGame::soundHatGood()
{
    data().audio_sfx_hs7_bing()->play();
}

void TheGame::soundHatError()
{
    data().audio_sfx_hs8_wrong()->play();
}

void TheGame::okQuestion()
{
    data().audio_sfx_hs7_poofclap()->play();
}

void TheGame::disabledHelpButton()
{
    _layout->help()->setTouchable(false);
}

void TheGame::enabledHelpButton()
{
    _layout->help()->setTouchable(true);
}

void TheGame::pushSkip()
{
    _tutorial->pushSkip();
}

// Help and the clock come back only after the line has ended and `wait` has passed, so presses
// cannot pile up lines.
void TheGame::helpLine(const base::Ref<velbric::assets::Audio>& line, double wait)
{
    _helpLines->play(line, &owner(), [this, wait] {
        delays().after(wait, &owner(), [this] {
            enabledHelpButton();
            playTimer();
        });
    });
}

// During the question, help repeats it. While sorting, presses go through three lines: go1, go3,
// then go2 together with the placing demonstration, and the fourth press begins again at go1. The
// question branch and each new round reset this cycle.
void TheGame::puhsHelp()
{
    if (_left || _transition || _finished || !_playing) {
        return;
    }
    disabledHelpButton();
    if (_colocatedHats) {
        _pushInHelp = 0;
        resetTimer();
        stopTimer();
        _questions->repeatAnswer();
        return;
    }
    // Old help waits are dropped before the voices stop, so a line that is cut here cannot restart
    // the clock for the new one.
    _helpLines->forgetAll();
    shared::stopMedia(shared::media::kVoices);
    resetTimer();
    disabledHelpButton();
    auto& d = data();
    switch (_pushInHelp) {
        case 0:
            helpLine(d.audio_vo_hs3_lvl1go1(), kHelpWait);
            _pushInHelp = 1;
            break;
        case 1:
            helpLine(d.audio_vo_hs3_lvl1go3(), kHelpWait);
            _pushInHelp = 2;
            break;
        default:
            if (!_chek) {
                _row->pushHelp(_tray->getHats());  // Once a round: later presses only say the line.
            }
            helpLine(d.audio_vo_hs3_lvl1go2(), kHelpPlacingWait);
            _chek = true;
            _pushInHelp = 0;
            break;
    }
    stopTimer();
}

// Freezes the level while its screen may still be standing. `_left` is set first, because
// playTimer(), startQuestion(), update() and the input methods check it and turn away whatever
// arrives later.
void TheGame::leave()
{
    _left = true;
    stopTimer();
    _carried = nullptr;
    _lines->forgetAll();
    _helpLines->forgetAll();
    cancelResolution();
    delays().cancel(_retry);
    tween::killAll(false);  // Killed, not completed: no completion may run the level on.
    _tray->setTouchable(false);
    _row->disabledButton();
}

}  // namespace units::unit13::game
