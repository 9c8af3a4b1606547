#include "units/shared/quiz/Quiz.h"

#include <algorithm>

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/shared/game/LevelSelection.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TallyScreen.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/Debug.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::quiz {

using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr const char* kGame = "quiz";
constexpr int kFilmRound = 4;
constexpr int kNoEaselRound = 3;
constexpr double kFade = 0.5;
// The presenter's picture and the easel, on the design stage.
constexpr float kVideoX = 20;
constexpr float kVideoY = 160;
constexpr float kFilmX = 25;
constexpr float kFilmY = 130;
constexpr float kEaselX = 225;
constexpr float kEaselY = 331;

void giveButtons(NodeGroup& group, velbric::ui::ActionListener* listener, Quiz* quiz)
{
    for (auto& node : group.getNodesByClass<velbric::ui::Button>()) {
        auto button = base::cast<velbric::ui::Button>(node);
        if (button->actionListener() == nullptr) {
            button->setActionListener(quiz);
        }
    }
    (void)listener;
}

}  // namespace

Quiz::Quiz(velbric::core::Scene& scene, velbric::core::SceneData& data, velbric::core::SceneData& commonData,
           const QuizUnit& quizUnit)
    : unit(quizUnit), _scene(&scene), _data(&data), _common(&commonData)
{
}

base::Ref<Node> Quiz::common(std::string_view id) const
{
    return _common->getReferenceById(id);
}

Quiz::~Quiz() = default;

velbric::core::SceneData& Quiz::data() const
{
    return *_data;
}

NodeGroup& Quiz::scene() const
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

base::Ref<velbric::assets::Audio> Quiz::audio(std::string_view id) const
{
    return base::cast<velbric::assets::Audio>(_data->getAudioById(id));
}

void Quiz::say(std::string_view id, bool listen, bool stopOthers)
{
    if (id.empty()) {
        return;
    }
    if (stopOthers) {
        AudioManager::stop(AudioType::VOICE);
    }
    auto line = audio(id);
    if (listen) {
        line->setListener(this);
    }
    line->play();
}

void Quiz::sound(std::string_view id, double volume)
{
    if (id.empty()) {
        return;
    }
    auto effect = audio(id);
    if (volume >= 0) {
        effect->setVolume(volume);
    }
    effect->play();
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
    showLevelSelection();
}

void Quiz::showLevelSelection()
{
    _levelSelection = true;
    if (auto* game = velbric::core::Game::instance()) {
        game->setMultitouch(false);
    }
    tutorialStep = 1;
    miniTutorialStep = 0;
    auto music = audio(unit.lines.music);
    music->stop();
    music->setVolume(0.3);
    music->play(-1);
    _levelSelector = base::cast<NodeGroup>(_data->getLayoutById("levelselector"));
    _levelSelector->addNode(common("home"));
    if (tuning && velbric::Debug::enabled()) {
        _levelSelector->addNode(common("properties"));
    }
    _levelSelector->setAlpha(0);
    scene().addNode(_levelSelector);
    giveButtons(*_levelSelector, this, this);
    tween::to(_levelSelector, kFade, {.alpha = 1});
    const auto& l = unit.lines;
    _selection = base::make<game::LevelSelection>(
        *_data, *_levelSelector, delays, _levelPrompts,
        game::LevelSelection::Lines{
            .invitation = l.invitation.data(),
            .chooseLevel = l.chooseLevel.data(),
            .prompts = {{{l.promptLevel1.data(), "button1"}, {l.promptTwoPlayers.data(), "button4"}}}});
    _selection->start();
}

void Quiz::pickLevel(int choice)
{
    delays.cancelAll();
    AudioManager::stop(AudioType::VOICE);
    if (_selection) {
        _selection->stop();
    }
    say(unit.lines.levelPicked.at(static_cast<std::size_t>(choice - 1)));
    level = choice;
    round = choice == 3 ? 4 : 1;
    twoPlayers = choice == 4;
    if (twoPlayers) {
        level = 3;
        round = 1;
        if (unit.behaviour.multitouchTwoPlayers) {
            if (auto* game = velbric::core::Game::instance()) {
                game->setMultitouch(true);
            }
        }
    }
    for (auto& node : _levelSelector->getNodesByClass<velbric::ui::Button>()) {
        node->setTouchable(false);
    }
    _levelSelection = false;
    delays.after(kFade, [this] {
        tween::to(_levelSelector, kFade, {.alpha = 0}).onComplete(this, [this] {
            _levelSelector->removeFromParent(true);
            _levelSelector = nullptr;
            startGame();
        });
    });
}

// ---- Start of a level

void Quiz::chooseTutorial()
{
    const auto& record = game::RunRecord::of(unit.unit, kGame);
    const bool flag1 = record.shown(1);
    const bool timed = record.anyTimedShown();
    const bool any = flag1 || timed;
    bool none = false;
    bool mini = false;
    if (twoPlayers) {
        // A two-player game always teaches something: the full tutorial the first time, the short one after.
        none = false;
        mini = any;
    } else if (level == 1) {
        none = flag1;
        mini = !flag1 && timed;
    } else {
        none = timed;
        mini = !timed && flag1;
    }
    if (none) {
        tutorialStep = 0;
        miniTutorialStep = 0;
    } else if (mini) {
        tutorialStep = 0;
        miniTutorialStep = 1;
    } else {
        tutorialStep = 1;
        miniTutorialStep = 0;
    }
}

void Quiz::startGame()
{
    answersUsed.clear();
    found.clear();
    correctsLevel1 = 0;
    _countSectionIdle = 0;
    totalCorrects = 0;
    score = 0;
    consecutiveErrors = 0;
    correctQuestion = 0;
    levelEnded = false;
    gridBlocked = true;
    _videoNode = base::make<NodeGroup>();
    _nodeGame = base::cast<NodeGroup>(_data->getLayoutById("game"));
    scene().addNode(_nodeGame);
    auto starBar = base::make<NodeGroup>();
    starBar->setTag("star_bar");
    _nodeGame->addNode(starBar);
    scene().addNode(_videoNode);
    if (auto frame = _nodeGame->getNodeById("video_frame", true)) {
        _videoFrame = frame->duplicate();
        _videoFrame->setVisible(true);
        _videoFrame->setTouchable(false);
        _videoFrame->setPosition(kVideoX - 8, kVideoY - 8);
        scene().addNode(_videoFrame);
    }
    _easelNode = base::make<NodeGroup>();
    _easelNode->setTouchable(false);
    scene().addNode(_easelNode);
    _backButton = common("back");
    scene().addNode(_backButton);
    giveButtons(scene(), this, this);

    _grid = std::make_unique<TileGrid>(*this);
    _rounds = std::make_unique<RoundFlow>(*this);
    const Limits tuned = limits ? limits() : Limits{.seconds = unit.behaviour.clockSeconds};
    _clock = std::make_unique<QuizClock>(*this, tuned.seconds.at(static_cast<std::size_t>(mode())), tuned.level1Hits);
    _tally = std::make_unique<TallyScreen>(*this);

    chooseTutorial();
    if (miniTutorialStep > 0) {
        _skipButton = common("skip");
        _skipButton->setTouchable(false);
        _skipButton->setAlpha(0);
        _skipButton->setX(930);
        scene().addNode(_skipButton);
        giveButtons(scene(), this, this);
        tween::to(_skipButton, kFade, {.alpha = 1}).onComplete(this, [this] {
            if (_skipButton) {
                _skipButton->setTouchable(true);
            }
        });
    }
    // Over the presenter: a tap there asks the question again.
    _areaHelp = velbric::ui::Button::createPlainButton(370, 550, 0xFFFFFF, 0);
    _areaHelp->setPosition(50, 150);
    _areaHelp->setTag("areaHelpButton");
    _areaHelp->setTouchable(false);
    scene().addNode(_areaHelp);
    giveButtons(scene(), this, this);

    if (tutorialStep == 0 && miniTutorialStep == 0) {
        blinkHelpButton();
        _grid->createGrid();
        _rounds->startRound(false);
    } else if (tutorialStep > 0 && !_introPlayed) {
        say(level == 1 && !twoPlayers ? unit.lines.intro[0] : unit.lines.intro[1], true);
        delays.after(level == 1 && !twoPlayers ? 1 : 5, [this] { flashArrow(); });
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

void Quiz::removeAll(bool gotoLevelIntro, bool gotoMenu)
{
    tween::killAll(false);
    AudioManager::stop(AudioType::VOICE);
    velbric::assets::AnimationManager::stop();
    velbric::animator::AnimatorManager::stop();
    velbric::assets::VideoManager::stop();
    delays.cancelAll();
    gridDelays.cancelAll();
    if (_clock) {
        _clock->stop();
    }
    _selection = nullptr;
    _helpButton = nullptr;
    _skipButton = nullptr;
    _areaHelp = nullptr;
    _backButton = nullptr;
    _grid.reset();
    _rounds.reset();
    _tally.reset();
    _clock.reset();
    _nodeGame = nullptr;
    _easelNode = nullptr;
    _videoNode = nullptr;
    _videoFrame = nullptr;
    _levelSelector = nullptr;
    _actualVideo.clear();
    scene().removeNodes(true);
    if (gotoLevelIntro) {
        showLevelSelection();
    } else if (gotoMenu) {
        if (onHome) {
            onHome();
        }
    }
}

// ---- Buttons

void Quiz::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string tag = event.button()->tag();
    if (tag == "common_home") {
        if (!_levelSelection) {
            return;
        }
        delays.cancelAll();
        event.button()->setTouchable(false);
        tween::to(&scene(), 0.3, {.alpha = 0}).onComplete(this, [this] { removeAll(false, true); });
        return;
    }
    if (tag == "common_back") {
        removeAll();
        return;
    }
    if (tag == "common_properties") {
        if (tuning && _levelSelection) {
            tuning();
        }
        return;
    }
    if (tag.size() == 7 && tag.starts_with("button")) {
        const int choice = tag[6] - '0';
        if (choice >= 1 && choice <= 4 && _selection && _selection->ready()) {
            pickLevel(choice);
        }
        return;
    }
    if (tag == "common_skip") {
        finishMiniTutorial();
        return;
    }
    if (tag == "common_help") {
        event.button()->setTouchable(false);
        resetIdleTimer();
        AudioManager::stop(AudioType::VOICE);
        ++numTimesHelpButtonTapped;
        if (numTimesHelpButtonTapped % 2 == 0) {
            say(unit.lines.helpInstruction.at(level == 1 && !twoPlayers ? 0 : 1), true);
        } else {
            repeatCurrentQuestion();
        }
        return;
    }
    if (tag == "areahelpbutton") {
        resetIdleTimer();
        if (tutorialStep == 0 && miniTutorialStep == 0 && !voicePlaying()) {
            repeatCurrentQuestion();
        }
    }
}

void Quiz::blinkHelpButton()
{
    // The line and clip delays stop; the grid's own fill and the clock's start still come.
    AudioManager::stop(AudioType::VOICE);
    delays.cancelAll();
    if (_skipButton) {
        _skipButton->setVisible(false);
        _skipButton->setTouchable(false);
    }
    if (!_helpButton) {
        _helpButton = common("help");
        scene().addNode(_helpButton);
        giveButtons(scene(), this, this);
    }
    _helpButton->setAlpha(0);
    tween::to(_helpButton, 0.3, {.alpha = 1}).yoyo().repeat(8);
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
    if (_secondTimeOut != 0 && delays.pending(_secondTimeOut)) {
        delays.cancel(_secondTimeOut);
        _secondTimeOut = delays.after(10, [this] { _grid->finishTutorialHand(); });
    }
    if (tween::isTweening(tile)) {
        return;  // growing, falling, blinking or wiggling
    }
    resetIdleTimer();
    if (question().corrects.contains(tile->tag())) {
        hit(*tile);
    } else {
        miss(*tile);
    }
}

void Quiz::hit(Node& tile)
{
    if (_timeOut != 0) {
        delays.cancel(_timeOut);  // the child is finding them
        _timeOut = 0;
    }
    if (_secondTimeOut != 0) {
        delays.cancel(_secondTimeOut);
        _secondTimeOut = 0;
    }
    _rounds->resetIncrementErrorInRound();
    if (tutorialStep == 0) {
        found.push_back(tile.tag());
    }
    const velbric::display::Point at{tile.x(), tile.y()};
    _grid->replaceTileByAStar(tile);
    if (tutorialStep == 0) {
        // The picture's word, once per question half.
        auto tree = base::cast<NodeGroup>(scene().getNodeByTag("tile"));
        Node* node = tree.get();
        const std::string& id = tile.tag();
        std::size_t start = 0;
        while (node != nullptr && start <= id.size()) {
            const std::size_t dash = id.find('-', start);
            auto* group = dynamic_cast<NodeGroup*>(node);
            node = group != nullptr ? &group->getNodeAt(std::stoi(id.substr(start, dash - start))) : nullptr;
            start = dash == std::string::npos ? id.size() + 1 : dash + 1;
        }
        if (node != nullptr && std::find(audiosPlayed.begin(), audiosPlayed.end(), node->tag()) == audiosPlayed.end()) {
            audiosPlayed.push_back(node->tag());
            say(std::string(unit.lines.wordPrefix) + node->tag());
        }
    }
    if (level == 1 && !twoPlayers) {
        ++correctsLevel1;
        _clock->incrementCorrectLevel1();
    }
    if (!levelEnded) {
        _grid->dropAbove(at);
    }
}

void Quiz::miss(Node& tile)
{
    ++consecutiveErrors;
    _rounds->incrementErrorInRound();
    if (!_grid->filled() || tile.disposed() || !tile.onStage()) {
        return;  // the miss gave the question up: its tiles are gone
    }
    if (tutorialStep > 0) {
        tutorialMiss(tile);
    } else {
        missLadder(tile);
    }
    _grid->blinkTile(tile);
}

void Quiz::missLadder(Node& /*tile*/)
{
    const int n = consecutiveErrors;
    const auto& l = unit.lines;
    const bool film = round == kFilmRound;
    const auto hintStep = [this, film] {
        playHint();
        if (!film) {
            playSection("silly_anim");
        }
        _grid->wiggleCorrectIcons();
    };
    if (unit.behaviour.sensesLadder) {
        if (!film) {
            playSection("mistake_anim");
        }
        sound(l.miss);
        if (!twoPlayers) {
            if (n == 2) {
                say(l.tryAgain.at(static_cast<std::size_t>(tryAgainRotation.next(3) - 1)));
            } else if (n == 3) {
                audio(question().audioHalf1)->play();
            } else if (n == 4 || n == 5) {
                hintStep();
                if (n == 5) {
                    consecutiveErrors = 0;
                }
            }
        } else if (n == 3 && (round == 1 || round == 2 || round == 4)) {
            repeatCurrentQuestion();
        } else if (n == 8 || n == 10) {
            hintStep();
        }
        return;
    }
    if (!twoPlayers) {
        switch (n) {
            case 0:
                sound(l.miss, 1);
                break;
            case 1:
                sound(l.miss, 0.3);
                break;
            case 2:
                say(l.tryAgain.at(static_cast<std::size_t>(tryAgainRotation.next(3) - 1)));
                break;
            case 3:
                audio(question().audioHalf1)->play();
                if (!film) {
                    playSection("mistake_anim");
                }
                break;
            case 4:
                hintStep();
                break;
            default:
                hintStep();
                consecutiveErrors = -1;
                break;
        }
        return;
    }
    if (n == 3) {
        if (!film) {
            playSection("mistake_anim");
        }
        if (round == 3 || round == 5 || round == 6) {
            sound(l.miss);
        } else {
            repeatCurrentQuestion();
        }
    } else if (n == 8 || n == 10) {
        hintStep();
    } else if (n < 12) {
        sound(l.miss);
    }
}

void Quiz::tutorialMiss(Node& /*tile*/)
{
    const int n = consecutiveErrors;
    const int missing = totalCorrects - score;
    const auto& l = unit.lines;
    const int handAt = twoPlayers && !unit.behaviour.sensesLadder ? 8 : 3;
    if (n == 1) {
        say(l.wrongSquare);
    } else if (n < handAt) {
        if (missing == 1) {
            say(l.hereIsSquare);
        } else if (missing == 2) {
            say(l.hereAreSquares);
        }
        _grid->wiggleCorrectIcons();
    } else {
        _grid->finishTutorialHand();
    }
}

void Quiz::playHint()
{
    const int missing = totalCorrects - score;
    const auto& l = unit.lines;
    if (missing > 1) {
        say(l.hintMany.at(static_cast<std::size_t>(_hintsMany.next(3) - 1)), true);
    } else {
        say(l.hintOne.at(static_cast<std::size_t>(_hintsOne.next(3) - 1)), true);
    }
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

// ---- Idle prompts

void Quiz::resetIdleTimer(bool resetTimes)
{
    if (tutorialStep != 0 || levelEnded) {
        return;
    }
    if (resetTimes) {
        _idleTimes = 0;
    }
    delays.cancel(_idleTimer);
    const double wait = _idleTimes == 0 ? unit.behaviour.idleFirst : unit.behaviour.idleLater;
    _idleTimer = delays.after(wait, [this] { idleQuestion(); });
}

void Quiz::idleQuestion()
{
    if (!_rounds || levelEnded || tutorialStep != 0) {
        return;
    }
    if (_idleTimes == 0) {
        repeatCurrentQuestion(true);
    } else if (_idleTimes == 1) {
        playHint();
        _grid->wiggleCorrectIcons();
    } else {
        const auto& l = unit.lines;
        say(!l.idleAnother.empty() ? l.idleAnother
                                   : l.anotherQuestion.at(static_cast<std::size_t>(anotherRotation.next(2) - 1)));
        delays.after(3, [this] { resetGrid(); });
        return;
    }
    ++_idleTimes;
    delays.cancel(_idleTimer);
    _idleTimer = delays.after(unit.behaviour.idleLater, [this] { idleQuestion(); });
}

void Quiz::resetGrid()
{
    _rounds->part = 1;
    score = 0;
    gridDelays.cancelAll();
    _grid->stopHand();
    _grid->createGrid();
    _rounds->startRound();
}

// ---- Stars and the end of a grid

void Quiz::starLanded()
{
    if (levelEnded) {
        return;
    }
    const auto& l = unit.lines;
    switch (tutorialStep) {
        case 2:
            tutorialStep = 3;
            delays.after(unit.behaviour.sensesLadder ? 0 : 1.5,
                         [this] { say(unit.lines.doYouSee.at(twoPlayers ? 1 : 0), true); });
            break;
        case 3:
            tutorialStep = 4;
            say(l.goodNowFind);
            break;
        case 4:
            if (score + 1 >= totalCorrects) {
                say(l.greatJob.at(twoPlayers ? 1 : 0), true);
            }
            break;
        case 5:
            if (score < totalCorrects - 1) {
                _grid->showTutorialHand(1);
            } else {
                if (_clock) {
                    _clock->stop();
                }
                say(l.letsBeginLevel1, true);
            }
            break;
        default:
            break;
    }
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
    delays.cancel(_idleTimer);
    delays.after(1.5, [this] { _rounds->checkPlayCorrects(); });
    delays.after(unit.behaviour.nextStepDelay, [this] {
        if (!levelEnded) {
            _rounds->startRound();
        }
    });
}

void Quiz::tutorialHandTakesOver()
{
    delays.cancel(_timeOut);
    delays.cancel(_secondTimeOut);
    _timeOut = 0;
    _secondTimeOut = 0;
    tutorialStep = 5;
    say(unit.lines.letMeHelp);
}

void Quiz::tutorialTimeOut()
{
    const int missing = totalCorrects - score;
    if (missing == 1) {
        say(unit.lines.hereIsSquare);
    } else if (missing >= 2) {
        say(unit.lines.hereAreSquares);
    }
    _grid->wiggleCorrectIcons();
    _secondTimeOut = delays.after(10, [this] { _grid->finishTutorialHand(); });
}

void Quiz::finishTutorial()
{
    if (twoPlayers && level == 3) {
        level = 4;
    }
    game::RunRecord::of(unit.unit, kGame).tutorialShown.at(static_cast<std::size_t>(mode())) = true;
    tutorialStep = 0;
    miniTutorialStep = 0;
    removeAll(false);
    startGame();
}

void Quiz::endLevel()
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
    delays.after(2.5, [this] {
        if (_helpButton) {
            _helpButton->removeFromParent(true);
            _helpButton = nullptr;
        }
        _tally->show();
        delays.after(TallyScreen::kShowSeconds, [this] { removeAll(); });
    });
}

void Quiz::flashArrow()
{
    if (auto arrow = nodeGame().getNodeByTag("timer_arrow")) {
        arrow->setAlpha(0);
        tween::to(arrow, 0.3, {.alpha = 1}).yoyo().repeat(7);
    }
}

// ---- Lines that end

bool Quiz::isLine(const velbric::assets::Audio& line, std::string_view id) const
{
    return !id.empty() && line.id() == id;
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
        delays.after(unit.behaviour.introToSpeech, [this] {
            if (_rounds) {
                _rounds->startTutorialSpeech();
            }
        });
    } else if (isLine(line, l.doYouSee[0]) || isLine(line, l.doYouSee[1])) {
        setUnBlockGrid();
        if (mode() > 1 && _clock) {
            _clock->start();
        }
        _timeOut = delays.after(unit.behaviour.tutorialTimeOut, [this] { tutorialTimeOut(); });
    } else if (isLine(line, l.greatJob[0]) || isLine(line, l.greatJob[1])) {
        if (mode() == 1) {
            say(l.letsBeginLevel1, true);
        } else {
            if (_clock) {
                _clock->stop();
            }
            say(l.timedEnd.at(twoPlayers ? 1 : 0), true);
        }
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

// ---- The presenter's videos

void Quiz::playSection(std::string_view section, velbric::assets::VideoTexture* video, int loops)
{
    if (!_videoNode) {
        return;
    }
    base::Ref<velbric::assets::VideoTexture> film(video);
    if (!film) {
        if (round == kNoEaselRound && tutorialStep == 0) {
            film = base::cast<velbric::assets::VideoTexture>(_data->getVideoById("mippo"));
        } else if (round != kFilmRound || tutorialStep > 0) {
            film = base::cast<velbric::assets::VideoTexture>(_data->getVideoById("mippo_easel"));
        } else {
            film = base::cast<velbric::assets::VideoTexture>(_data->getVideoById(question().video));
        }
    }
    if (!film || !film->getSectionByName(std::string(section))) {
        return;
    }
    if (section == "watching_easepointing" && film->id() != "mippo_easel") {
        return;  // only the presenter at the easel can point at it
    }
    if (film->id() != _actualVideo) {
        _actualVideo = film->id();
        _videoNode->removeNodes(true);
        velbric::assets::VideoManager::stop();
    }
    const bool isFilm = round == kFilmRound && tutorialStep == 0;
    _videoNode->setPosition(isFilm ? kFilmX : kVideoX, isFilm ? kFilmY : kVideoY);
    if (_videoFrame) {
        _videoFrame->setPosition(_videoNode->x() - 8, _videoNode->y() - 8);
    }
    film->setListener(this);
    film->playSection(std::string(section), loops);
    if (_videoNode->nodeCount() == 0) {
        auto picture = base::make<velbric::ui::TextureNode>();
        picture->setTouchable(false);
        film->setContainer(picture.get());
        _videoNode->addNode(picture);
    }
}

void Quiz::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    if (event.type() != velbric::assets::VideoEvent::SECTION_END || !event.section() || !_videoNode) {
        return;
    }
    auto video = base::ref(dynamic_cast<velbric::assets::VideoTexture*>(event.video()));
    const std::string& name = event.section()->name();
    if (name == "idle" || name == "timeout_anim" || name == "watching_easepointing" || name == "succes_anim" ||
        name == "mistake_anim") {
        if (name == "succes_anim" || name == "mistake_anim") {
            _countSectionIdle = 0;
        }
        if (_countSectionIdle > velbric::math::MathUtil::random(2, 4)) {
            _countSectionIdle = 0;
            if (velbric::math::MathUtil::random(0, 1) == 0 && round != kFilmRound) {
                playSection("timeout_anim", video.get());
            } else if (unit.behaviour.presenterGlances) {
                playSection("watching_easepointing", video.get());
            }
            // Otherwise the presenter stands on the section's last frame until the next hit,
            // miss or question asks for a section.
        } else {
            playSection("idle", video.get());
        }
        ++_countSectionIdle;
    } else if (name == "silly_anim") {
        playSection("idle", video.get());
    } else if (name == "intro") {
        playSection("idle", video.get(), -1);
        if (_grid && _rounds) {
            _grid->fillGrid(_rounds->extraIcons, false);
        }
    } else if (name == "resolution") {
        if (_rounds) {
            _rounds->resolutionEnded();
        }
    }
}

void Quiz::hidePresenter()
{
    velbric::assets::VideoManager::stop();
    _actualVideo.clear();
    if (_videoNode) {
        _videoNode->removeNodes(true);
        _videoNode->setVisible(false);
    }
    if (_videoFrame) {
        _videoFrame->setVisible(false);
    }
}

// ---- The easel

void Quiz::showEasel(std::string_view id)
{
    if (!_easelNode) {
        return;
    }
    _easelNode->removeNodes(true);
    auto tree = base::cast<NodeGroup>(scene().getNodeByTag("easel"));
    Node* node = tree.get();
    std::string text(id);
    std::size_t start = 0;
    while (node != nullptr && start <= text.size()) {
        const std::size_t dash = text.find('-', start);
        auto* group = dynamic_cast<NodeGroup*>(node);
        node = group != nullptr ? &group->getNodeAt(std::stoi(text.substr(start, dash - start))) : nullptr;
        start = dash == std::string::npos ? text.size() + 1 : dash + 1;
    }
    if (node == nullptr) {
        return;
    }
    auto picture = node->duplicate();
    picture->setVisible(true);
    picture->setPosition(kEaselX, kEaselY);
    _easelNode->addNode(picture);
    _easelNode->setVisible(true);
    if (unit.behaviour.presenterGlances) {
        delays.after(1, [this] {
            if (tutorialStep == 0) {
                playSection("watching_easepointing",
                            base::cast<velbric::assets::VideoTexture>(_data->getVideoById("mippo_easel")).get());
            }
        });
    }
}

void Quiz::hideEasel()
{
    if (_easelNode) {
        _easelNode->removeNodes(true);
    }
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
