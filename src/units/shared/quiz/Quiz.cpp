#include "units/shared/quiz/Quiz.h"

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TallyScreen.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::quiz {

using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr double kFade = 0.5;
/// The help button fades in and out in legs of 0.3 s, nine in all, ending shown.
constexpr common::FadeBlink kHelpBlink{.leg = 0.3, .legs = 9, .from = 0, .to = 1};
// The tag of the area over the presenter, made here rather than read from the scene file; tags
// are lower case.
constexpr const char* kAreaHelpTag = "areahelpbutton";

}  // namespace

Quiz::Quiz(UnitScene& scene, velbric::core::SceneData& data, velbric::core::SceneData& commonData,
           const QuizUnit& quizUnit, const QuizTags& quizTags)
    : unit(quizUnit),
      tags(quizTags),
      _scene(&scene),
      _data(&data),
      _common(&commonData),
      _presenter(*this),
      _answers(*this),
      _idle(*this),
      _tutorial(*this),
      _levels(*this, [this] { startGame(); })
{
}

base::Ref<Node> Quiz::common(std::string_view id) const
{
    return _common->getReferenceById(id);
}

Quiz::~Quiz() = default;

void Quiz::giveButtons(NodeGroup& group)
{
    for (auto& node : group.getNodesByClass<velbric::ui::Button>()) {
        auto button = base::cast<velbric::ui::Button>(node);
        if (button->actionListener() == nullptr) {
            button->setActionListener(this);
        }
    }
}

velbric::core::SceneData& Quiz::data() const
{
    return *_data;
}

NodeGroup& Quiz::scene() const
{
    return *_scene;
}

UnitScene& Quiz::unitScene() const
{
    return *_scene;
}

NodeGroup& Quiz::nodeGame() const
{
    if (!_nodeGame) {
        throw base::NullReference("Quiz.nodeGame()", "No level is being played");
    }
    return *_nodeGame;
}

const Question& Quiz::question() const
{
    if (correctQuestion >= unit.tables.size(round)) {
        return unit.tables.at(round, 0);
    }
    return unit.tables.at(round, correctQuestion);
}

base::Ref<velbric::assets::Audio> Quiz::audio(Entry line) const
{
    return base::cast<velbric::assets::Audio>(_data->getAudio(line.index));
}

base::Ref<velbric::assets::Audio> Quiz::audio(std::string_view id) const
{
    return base::cast<velbric::assets::Audio>(_data->getAudioById(id));
}

namespace {

void play(const base::Ref<velbric::assets::Audio>& line, Quiz* listener, bool stopOthers)
{
    if (stopOthers) {
        shared::stopMedia(shared::media::kVoices);
    }
    if (listener != nullptr) {
        line->setListener(listener);
    }
    line->play();
}

}  // namespace

void Quiz::say(Entry line, bool listen, bool stopOthers)
{
    if (!line.empty()) {
        play(audio(line), listen ? this : nullptr, stopOthers);
    }
}

void Quiz::say(std::string_view id, bool listen, bool stopOthers)
{
    if (!id.empty()) {
        play(audio(id), listen ? this : nullptr, stopOthers);
    }
}

void Quiz::sound(Entry effect, double volume)
{
    if (effect.empty()) {
        return;
    }
    auto sound = audio(effect);
    if (volume >= 0) {
        sound->setVolume(volume);
    }
    sound->play();
}

bool Quiz::voicePlaying() const
{
    return AudioManager::playing(AudioType::VOICE);
}

// ---- Stage entry and the level selection

void Quiz::onAddedToStage()
{
    // Everything but the films loads once: the level selection shows at once after a level.
    _data->loadResources(true, true, false, true);
    _levels.show();
}

// ---- Start of a level

void Quiz::startGame(bool afterTutorial)
{
    answersUsed.clear();
    found.clear();
    correctsLevel1 = 0;
    totalCorrects = 0;
    score = 0;
    consecutiveErrors = 0;
    correctQuestion = 0;
    levelEnded = false;
    gridBlocked = true;
    _nodeGame = base::cast<NodeGroup>(_data->getLayoutById("game"));
    scene().addNode(_nodeGame);
    auto starBar = base::make<NodeGroup>();
    starBar->setTag("star_bar");
    _nodeGame->addNode(starBar);
    _presenter.open(*_nodeGame);
    _backButton = common("back");
    scene().addNode(_backButton);
    giveButtons(scene());

    _grid = std::make_unique<TileGrid>(*this);
    _rounds = std::make_unique<RoundFlow>(*this);
    const Limits tuned = limits ? limits() : Limits{.seconds = unit.behaviour.clockSeconds};
    _clock = std::make_unique<QuizClock>(*this, tuned.seconds.at(static_cast<std::size_t>(mode())), tuned.level1Hits);
    _tally = std::make_unique<TallyScreen>(*this);

    if (!afterTutorial || unit.behaviour.teamsAlwaysTeach) {
        _tutorial.choose();
    }
    if (miniTutorialStep > 0) {
        _skipButton = common("skip");
        _skipButton->setTouchable(false);
        _skipButton->setAlpha(0);
        _skipButton->setX(930);
        scene().addNode(_skipButton);
        giveButtons(scene());
        tween::to(_skipButton, kFade, {.alpha = 1}).onComplete(this, [this] {
            if (_skipButton) {
                _skipButton->setTouchable(true);
            }
        });
    }
    // Over the presenter: a tap there asks the question again.
    _areaHelp = velbric::ui::Button::createPlainButton(370, 550, 0xFFFFFF, 0);
    _areaHelp->setPosition(50, 150);
    _areaHelp->setTag(kAreaHelpTag);
    _areaHelp->setTouchable(false);
    scene().addNode(_areaHelp);
    giveButtons(scene());

    if (tutorialStep == 0 && miniTutorialStep == 0) {
        blinkHelpButton();
        _grid->createGrid();
        _rounds->startRound(false);
    } else if (tutorialStep > 0 && !_introPlayed) {
        say(level == 1 && !twoPlayers ? unit.lines.intro[0] : unit.lines.intro[1], true);
        delays.after(level == 1 && !twoPlayers ? 1 : 5, [this] { _tutorial.flashArrow(); });
        _introPlayed = true;
        _grid->createGrid();
        _rounds->startRound();
    } else if (tutorialStep > 0) {
        delays.after(unit.behaviour.introToSpeech, [this] { _rounds->startTutorialSpeech(); });
        _grid->createGrid();
        _rounds->startRound();
    } else {
        _grid->createGrid();
        _rounds->startRound();
    }
}

void Quiz::setUnBlockGrid()
{
    gridBlocked = _grid ? _grid->isFinished() : false;
    if (levelEnded) {
        gridBlocked = true;
    }
}

// ---- Clearing

void Quiz::clearStage()
{
    stopMedia(media::kTweens | media::kVoices | media::kAnimations | media::kAnimators | media::kVideos);
    delays.cancelAll();
    gridDelays.cancelAll();
    if (_clock) {
        _clock->stop();
    }
    _helpButton = nullptr;
    _skipButton = nullptr;
    _areaHelp = nullptr;
    _backButton = nullptr;
    _grid.reset();
    _rounds.reset();
    _tally.reset();
    _clock.reset();
    _nodeGame = nullptr;
    _presenter.close();
    scene().removeNodes(true);
}

// ---- Buttons

void Quiz::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string tag = event.button()->tag();
    if (tag == tags.home) {
        if (!_levels.showing()) {
            return;
        }
        event.button()->setTouchable(false);
        _levels.home();
        return;
    }
    if (tag == tags.back) {
        _levels.back();
        return;
    }
    if (tag == "common_properties") {
        if (tuning && _levels.showing()) {
            tuning();
        }
        return;
    }
    if (_levels.press(*event.button())) {
        return;
    }
    if (tag == tags.skip) {
        finishMiniTutorial();
        return;
    }
    if (tag == tags.help) {
        event.button()->setTouchable(false);
        resetIdleTimer();
        shared::stopMedia(shared::media::kVoices);
        ++numTimesHelpButtonTapped;
        if (numTimesHelpButtonTapped % 2 == 0) {
            say(unit.lines.helpInstruction.at(level == 1 && !twoPlayers ? 0 : 1), true);
        } else {
            repeatCurrentQuestion();
        }
        return;
    }
    if (tag == kAreaHelpTag) {
        resetIdleTimer();
        if (tutorialStep == 0 && miniTutorialStep == 0 && !voicePlaying()) {
            repeatCurrentQuestion();
        }
    }
}

void Quiz::blinkHelpButton()
{
    // The line and clip delays stop; the grid's own fill and the clock's start still come.
    shared::stopMedia(shared::media::kVoices);
    delays.cancelAll();
    if (_skipButton) {
        _skipButton->setVisible(false);
        _skipButton->setTouchable(false);
    }
    if (!_helpButton) {
        _helpButton = common("help");
        scene().addNode(_helpButton);
        giveButtons(scene());
    }
    kHelpBlink.play(*_helpButton);
    say(unit.lines.helpLater, true);
    if (_areaHelp) {
        _areaHelp->setTouchable(true);
    }
}

void Quiz::finishMiniTutorial()
{
    if (miniTutorialStep == 0) {
        return;
    }
    miniTutorialStep = 0;
    blinkHelpButton();
    setUnBlockGrid();
}

// ---- Taps on tiles

void Quiz::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* tile = event.node();
    if (tile == nullptr || !event.touch().isEnded() || gridBlocked || tutorialStep == 5 || levelEnded) {
        return;
    }
    if (!tile->touchable() || !_grid || tile->parent() != _grid->tiles()) {
        return;
    }
    _tutorial.tapped();
    if (tween::isTweening(tile)) {
        return;  // growing, falling, blinking or wiggling
    }
    resetIdleTimer();
    if (question().corrects.contains(tile->tag())) {
        _tutorial.found();
        _answers.hit(*tile);
    } else {
        _answers.miss(*tile);
    }
}

void Quiz::playHint()
{
    _answers.hint();
}

void Quiz::repeatCurrentQuestion(bool listen)
{
    if (!_rounds) {
        return;
    }
    const Question& q = question();
    if (_rounds->part == 2 && !audio(q.audioHalf1)->playing()) {
        say(q.audioHalf1, listen);
    } else if (_rounds->part == 3 && !audio(q.audioHalf2)->playing()) {
        say(q.audioHalf2, listen);
    }
}

void Quiz::resetIdleTimer(bool resetTimes)
{
    _idle.reset(resetTimes);
}

// ---- Stars, the end of a grid and of a level

void Quiz::starLanded()
{
    if (levelEnded) {
        return;
    }
    _tutorial.starLanded();
    ++score;
    if (score >= totalCorrects && tutorialStep == 0) {
        gridCompleted();
    }
}

void Quiz::gridCompleted()
{
    if (_clock) {
        _clock->stop();
    }
    _idle.cancel();
    delays.after(1.5, [this] { _rounds->checkPlayCorrects(); });
    delays.after(unit.behaviour.nextStepDelay, [this] {
        if (!levelEnded) {
            _rounds->startRound();
        }
    });
}

void Quiz::tutorialHandTakesOver()
{
    _tutorial.handTakesOver();
}

void Quiz::finishTutorial()
{
    if (twoPlayers && level == 3) {
        level = 4;
    }
    game::RunRecord::of(unit.unit, Quiz::kGame).tutorialShown.at(static_cast<std::size_t>(mode())) = true;
    tutorialStep = 0;
    miniTutorialStep = 0;
    clearStage();
    startGame(true);
}

void Quiz::endLevel(double tallyAfter)
{
    if (levelEnded) {
        return;
    }
    levelEnded = true;
    gridBlocked = true;
    if (_clock) {
        _clock->stop();
    }
    delays.cancelAll();
    gridDelays.cancelAll();
    if (_grid) {
        _grid->stopHand();
    }
    if (_helpButton) {
        _helpButton->setTouchable(false);
    }
    if (_areaHelp) {
        _areaHelp->setTouchable(false);
    }
    delays.after(tallyAfter, [this] {
        if (_helpButton) {
            _helpButton->removeFromParent(true);
            _helpButton = nullptr;
        }
        _levels.end(*_tally);
    });
}

// ---- Lines that end

bool Quiz::isLine(const velbric::assets::Audio& audio, Entry line) const
{
    return !line.empty() && audio.id() == _data->getAudio(line.index)->id();
}

void Quiz::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH || event.audio() == nullptr) {
        return;
    }
    onLineEnded(*event.audio());
}

void Quiz::onLineEnded(velbric::assets::Audio& line)
{
    const auto& l = unit.lines;
    if (isLine(line, l.intro[0]) || isLine(line, l.intro[1])) {
        _tutorial.introEnded();
    } else if (isLine(line, l.doYouSee[0]) || isLine(line, l.doYouSee[1])) {
        _tutorial.doYouSeeEnded();
    } else if (isLine(line, l.greatJob[0]) || isLine(line, l.greatJob[1])) {
        _tutorial.greatJobEnded();
    } else if (isLine(line, l.timedEnd[0]) || isLine(line, l.timedEnd[1])) {
        if (l.letsBeginGame.empty()) {
            if (tutorialStep > 0) {
                finishTutorial();
            }
            return;
        }
        delays.after(1, [this] { say(unit.lines.letsBeginGame, true); });
    } else if (isLine(line, l.helpLater)) {
        line.setListener(nullptr);
        delays.after(unit.behaviour.sensesLadder ? 0 : 2, [this] { repeatCurrentQuestion(true); });
    } else if (isLine(line, l.letsBeginLevel1) || isLine(line, l.letsBeginGame)) {
        if (tutorialStep > 0) {
            finishTutorial();
            return;
        }
    } else if (isLine(line, l.helpInstruction[0]) || isLine(line, l.helpInstruction[1])) {
        if (_helpButton) {
            _helpButton->setTouchable(true);
        }
    }
    resetIdleTimer(false);
}

// ---- The presenter

void Quiz::playSection(std::string_view section, velbric::assets::VideoTexture* video, int loops)
{
    _presenter.playSection(section, video, loops);
}

void Quiz::hidePresenter()
{
    _presenter.hide();
}

void Quiz::showEasel(std::string_view id)
{
    _presenter.showEasel(id);
}

void Quiz::hideEasel()
{
    _presenter.hideEasel();
}

// ---- Frames and activation

void Quiz::update(double seconds)
{
    delays.advance(seconds);
    gridDelays.advance(seconds);
    if (_clock) {
        _clock->advance(seconds);
    }
    if (_helpButton && unit.behaviour.helpWaitsForVoice) {
        _helpButton->setTouchable(!voicePlaying() && !levelEnded);
    }
}

void Quiz::onActivated()
{
    if (_clock) {
        _clock->resumeForced();
    }
}

void Quiz::onDeactivated()
{
    if (_clock && _clock->running()) {
        _clock->stop(true);
    }
}

}  // namespace units::shared::quiz
