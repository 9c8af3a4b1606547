/*
 * Runs one timed coaster challenge, from loading its screen to handing over the trophies. Once on
 * the stage it builds a CoasterPlay and asks the first question; from then on each checked answer
 * comes back through startRound, which retries, asks the next question or ends. Meanwhile update
 * spends one clock shared by all the questions, and its running out leads to the same endGame.
 * _gameStarted gates the clock, the help and the wagons' touches, while ended() closes every path
 * after the end.
 */
#include "units/unit12/game/numbercoaster/CoasterChallenge.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "units/unit12/game/numbercoaster/Wagons.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Touch.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/Button.h"

namespace units::unit12::game::numbercoaster {

namespace {

using shared::common::CommonLayout;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;

constexpr double kMusicFade = 0.5;
constexpr double kMusicVolume = 0.5;

/// The key of a player's tutorial of a question type in the board's settings.
std::string tutorialKey(int turn, int type)
{
    // Player 2's tutorial of type 3 has the key "numbercoaster.tutorial.2.3".
    return "numbercoaster.tutorial." + std::to_string(turn) + "." + std::to_string(type);
}

}  // namespace

CoasterChallenge::CoasterChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<NumberCoasterData> kept,
                                   bool firstVisit)
    : Base(std::move(root), std::move(kept)), _firstVisit(firstVisit)
{
    data().load();
    // The clamp keeps the table index within 0 to 2: a board level of 5 plays as level 3, with 15
    // s on a first visit and 35 s on a second.
    _level = std::clamp(board().config().level, 1, 3);
    const Allowance& a = kAllowances.at(static_cast<std::size_t>(_level - 1));
    _seconds = firstVisit ? a.firstSeconds : a.secondSeconds;
    _total = firstVisit ? 1 : kSecondVisitQuestions;
    _clock = shared::boardgame::ChallengeClock::clockFor(_seconds);
    setLeavingStops(shared::media::kAll);
}

base::Ref<kidora::KidoraScene> CoasterChallenge::make(const shared::boardgame::ChallengeStart& start)
{
    return base::make<CoasterChallenge>(start.root, base::cast<NumberCoasterData>(start.kept), start.tile.firstVisit);
}

void CoasterChallenge::onAddedToStage()
{
    Base::onAddedToStage();
    // The scene can be added to the stage again; a second build would replace the running game and
    // its count of questions.
    if (_built) {
        return;
    }
    _built = true;
    // Loaded at once, as the board's other challenges are: the board's white covers it.
    commonData().loadResources();
    data().loadResources();
    setTouchListener(static_cast<velbric::core::Node*>(this));
    auto music = data().audio_music_montanarusa();
    music->setVolume(kMusicVolume);
    music->play(-1, true, kMusicFade);
    build();
}

void CoasterChallenge::build()
{
    // _play must be set before the first startRound, which returns at once without it. The
    // callback holds a plain this, so the screen must not report answers after this scene is gone.
    _play = base::make<CoasterPlay>(*this, data(), commonData(), true, [this](int status) { startRound(status); });
    _play->level = _level;
    _play->questionLevel = _level;
    setButtonsListener(this);
    _face = board().createTimer();
    _face->show(_clock);
    addNode(_face);
    _gameStarted = true;
    startRound(2);
}

void CoasterChallenge::startRound(int status)
{
    // Status 2 changes no count and goes straight to the first question. On a second visit, the
    // answers wrong, right, wrong, wrong, right use up three questions with two right, so the
    // challenge ends with two trophies.
    if (!_play || ended()) {
        return;
    }
    CoasterPlay& p = *_play;
    if (status == 1) {
        ++_right;
        _numErrors = 0;
    } else if (status == 0) {
        ++_numErrors;
        if (_numErrors == 1) {
            // The second try repeats the same questions and leaves _asked alone, so it uses none
            // of the visit's total.
            p.wagons->init(&p.roundsData.questions, true);
            return;
        }
        _numErrors = 0;
    }
    if (_asked == _total) {
        endGame();
        return;
    }
    ++_asked;
    p.questionType = velbric::math::MathUtil::random(1, 3);
    auto& config = board().config();
    // insert reports true only for a new key, so one call both tests and records the tutorial. The
    // hold must precede init, which fills and plays the held script. A turn below 1 counts as
    // player 1.
    if (config.shown.insert(tutorialKey(std::max(config.turn, 1), p.questionType)).second) {
        p.holdForTutorial(CommonLayout::MODE_SKIP_TOP_RIGHT);
    }
    p.roundsData.fillData(_level, p.questionType);
    p.wagons->init(&p.roundsData.questions, false, _total == kSecondVisitQuestions && _asked > 1);
}

void CoasterChallenge::update(double seconds)
{
    Base::update(seconds);
    // The end clears the scene from inside a piece's callback; from then on there is no clock.
    _delays.advance(seconds);
    if (ended() || !_play || !_face) {
        return;
    }
    const float lever = _play->layout->lever()->lever_on()->alpha();
    // An exact 0 is needed, so the clock also waits while the lever's lit picture is partly faded.
    // A playing voice does not stop the clock; it only puts the face on hold below.
    if (_gameStarted && !_play->gamePaused && lever == 0) {
        _clock.advance(seconds);  // Time runs only while the child can answer.
        _face->show(_clock);
        if (_clock.ended()) {
            _play->layout->setTouchable(false);
            // Clearing the flag keeps the next frames from entering this branch and scheduling the
            // end again.
            _gameStarted = false;
            _delays.after(kAfterTimeUp, [this] { endGame(); });
        }
    }
    if (_gameStarted) {
        _face->hold(AudioManager::playing(AudioType::VOICE) || lever == 1);
    }
}

void CoasterChallenge::endGame()
{
    // The last answer and the delayed time-out can both arrive here; only the first may end the
    // challenge.
    if (ended()) {
        return;
    }
    tween::killAll();
    _gameStarted = false;
    if (_play) {
        _play->stopAll();
    }
    _face = nullptr;
    end(_right == 0 ? 0 : _right == 1 ? 1 : 2);
}

void CoasterChallenge::onTouchEvent(velbric::core::TouchEvent& event)
{
    Base::onTouchEvent(event);
    if (ended() || !_play) {
        return;
    }
    if (event.touch().isBegan()) {
        _play->touchBegan();
    }
    if (_gameStarted) {
        _play->wagons->touched(event);
    }
}

void CoasterChallenge::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || ended() || !_play) {
        return;
    }
    const std::string& tag = node->tag();
    if (tag == commonData().tag_common_help() && _gameStarted) {
        _play->showHelp();
    } else if (tag == commonData().tag_common_skip()) {
        // skipTutorial leaves the board with no common buttons, so the help button is brought back
        // after it.
        _play->skipTutorial();
        _play->commonLayout->setMode(_play->playMode());
    }
}

void CoasterChallenge::onDispose()
{
    // The screen holds plain pointers to this scene and its data, so it is disposed of before the
    // base class cleans up.
    if (_play) {
        _play->stopAll();
        _play->dispose();
        _play = nullptr;
    }
    _face = nullptr;
    Base::onDispose();
}

}  // namespace units::unit12::game::numbercoaster
