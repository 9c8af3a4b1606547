/*
 * Runs one level of the quiz from pick to tally and routes taps, button presses and ended audio
 * lines to the companions. The level selection calls `startGame`, which makes a `Play`, and
 * `buildGame` fills it and starts the first round or the tutorial. From then on much of the flow
 * hangs on audio: a line said with `listen` comes back through `onAudioEvent` to `onLineEnded`,
 * which picks the next step. Timed steps wait in `delays` and `gridDelays`, which move only while
 * `update` is called. `_play` is null between levels, so code that may run then tests it first.
 */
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

// The unit's row is kept by reference and must outlive the quiz, while the tags are copied. The
// level selection gets `startGame` as a callback and receives ownership of the play it returns;
// the quiz keeps only a plain pointer.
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
      _levels(*this, [this] { return startGame(); })
{
}

base::Ref<Node> Quiz::common(std::string_view id) const
{
    return _common->getReferenceById(id);
}

struct Quiz::Play : game::Level {
    explicit Play(Quiz& quiz) : quiz(quiz) {}
    ~Play() override
    {
        // This body runs before the members go, so the clock still exists to be stopped.
        // Cancelling the grid's delays keeps a queued fill or drop from reaching a grid that is
        // gone.
        if (armed) {
            if (clock) {
                clock->stop();
            }
            quiz.gridDelays.cancelAll();
            quiz._presenter.close();
        }
        // Clears the pointer only if it still means this play, so a play that goes after a newer
        // one was set leaves the newer one in place.
        if (quiz._play == this) {
            quiz._play = nullptr;
        }
    }
    Quiz& quiz;
    bool armed = true;  // Off as the quiz itself goes.
    base::Ref<velbric::core::NodeGroup> nodeGame;
    base::Ref<velbric::core::Node> backButton;
    base::Ref<velbric::core::Node> helpButton;
    base::Ref<velbric::core::Node> skipButton;
    base::Ref<velbric::ui::Button> areaHelp;
    std::unique_ptr<TileGrid> grid;
    std::unique_ptr<RoundFlow> rounds;
    std::unique_ptr<QuizClock> clock;
    std::unique_ptr<TallyScreen> tally;
};

// The play held by the level selection goes with the quiz's members, after this body. Disarmed,
// its destructor no longer touches the clock, the grid's delays or the presenter while the quiz is
// being taken down.
Quiz::~Quiz()
{
    if (_play != nullptr) {
        _play->armed = false;
    }
}

// Null between levels and until `buildGame` has made the grid. Don't keep the pointer across the
// end of a tutorial: `finishTutorial` replaces the whole play, grid, rounds and clock included.
TileGrid* Quiz::grid() const
{
    return _play ? _play->grid.get() : nullptr;
}

RoundFlow* Quiz::rounds() const
{
    return _play ? _play->rounds.get() : nullptr;
}

QuizClock* Quiz::clock() const
{
    return _play ? _play->clock.get() : nullptr;
}

void Quiz::giveButtons(NodeGroup& group)
{
    for (auto& node : group.getNodesByClass<velbric::ui::Button>()) {
        auto button = base::cast<velbric::ui::Button>(node);
        // A button that already has a listener keeps it, so this can be called again after each
        // button added to the scene.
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
    if (!_play || !_play->nodeGame) {
        throw base::NullReference("Quiz.nodeGame()", "No level is being played");
    }
    return *_play->nodeGame;
}

// An index past the table falls back to the tutorial question instead of throwing. With 8 own
// questions the size is 9: index 8 gives the last of them, index 9 gives entry 0.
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

// With no listener given, the line keeps the one it already has. Other voices stop before this one
// starts, as stopping them afterwards would silence it too.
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
    // A negative volume, the default, leaves the audio's own volume unchanged; 0 is a real value
    // and mutes it.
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

std::unique_ptr<game::Level> Quiz::startGame()
{
    auto play = std::make_unique<Play>(*this);
    // Set before `buildGame`, which writes the level's nodes and companions through this pointer.
    _play = play.get();
    buildGame(false);
    return play;
}

void Quiz::buildGame(bool afterTutorial)
{
    answersUsed.clear();
    found.clear();
    correctsLevel1 = 0;
    totalCorrects = 0;
    score = 0;
    consecutiveErrors = 0;
    correctQuestion = 0;
    levelEnded = false;
    // Taps on tiles are ignored until `setUnBlockGrid` is called.
    gridBlocked = true;
    _play->nodeGame = base::cast<NodeGroup>(_data->getLayoutById("game"));
    scene().addNode(_play->nodeGame);
    auto starBar = base::make<NodeGroup>();
    starBar->setTag("star_bar");
    _play->nodeGame->addNode(starBar);
    _presenter.open(*_play->nodeGame);
    _play->backButton = common("back");
    scene().addNode(_play->backButton);
    // Comes after the back button is on the stage, since only buttons found in the scene are given
    // the quiz as listener.
    giveButtons(scene());

    _play->grid = std::make_unique<TileGrid>(*this);
    _play->rounds = std::make_unique<RoundFlow>(*this);
    // Read anew for each play, so a changed limit counts from the next start. Without a `limits`
    // function only the seconds come from the unit's row and the hits stay at their default of 25.
    // The seconds are indexed by `mode()`: level 2 alone takes entry 2, two players take entry 4.
    const Limits tuned = limits ? limits() : Limits{.seconds = unit.behaviour.clockSeconds};
    _play->clock =
        std::make_unique<QuizClock>(*this, tuned.seconds.at(static_cast<std::size_t>(mode())), tuned.level1Hits);
    _play->tally = std::make_unique<TallyScreen>(*this);

    // After a full tutorial both steps are already 0; leaving them alone leads to plain play below
    // instead of a second tutorial.
    if (!afterTutorial || unit.behaviour.teamsAlwaysTeach) {
        _tutorial.choose();
    }
    if (miniTutorialStep > 0) {
        _play->skipButton = common("skip");
        // Fades in untouchable and takes taps only once fully shown. The callback tests the play
        // and the button again, because the level may have been left during the fade.
        _play->skipButton->setTouchable(false);
        _play->skipButton->setAlpha(0);
        _play->skipButton->setX(930);
        scene().addNode(_play->skipButton);
        giveButtons(scene());
        tween::to(_play->skipButton, kFade, {.alpha = 1}).onComplete(this, [this] {
            if (_play && _play->skipButton) {
                _play->skipButton->setTouchable(true);
            }
        });
    }
    // Over the presenter: a tap there asks the question again.
    _play->areaHelp = velbric::ui::Button::createPlainButton(370, 550, 0xFFFFFF, 0);
    _play->areaHelp->setPosition(50, 150);
    _play->areaHelp->setTag(kAreaHelpTag);
    // Stays off during a tutorial; `blinkHelpButton` turns it on, along with showing the help
    // button.
    _play->areaHelp->setTouchable(false);
    scene().addNode(_play->areaHelp);
    giveButtons(scene());

    // Plain play. `blinkHelpButton` clears `delays`, so it has to come before the grid and the
    // round: anything they queued there would be lost.
    if (tutorialStep == 0 && miniTutorialStep == 0) {
        blinkHelpButton();
        _play->grid->createGrid();
        _play->rounds->startRound(false);
    } else if (tutorialStep > 0 && !_introPlayed) {
        // The spoken intro plays once in the quiz's life. Its end comes back to `onLineEnded`,
        // which passes it to the tutorial; later tutorials skip it and go to the speech after
        // `introToSpeech` seconds.
        say(level == 1 && !twoPlayers ? unit.lines.intro[0] : unit.lines.intro[1], true);
        delays.after(level == 1 && !twoPlayers ? 1 : 5, [this] { _tutorial.flashArrow(); });
        _introPlayed = true;
        _play->grid->createGrid();
        _play->rounds->startRound();
    } else if (tutorialStep > 0) {
        delays.after(unit.behaviour.introToSpeech, [this] { _play->rounds->startTutorialSpeech(); });
        _play->grid->createGrid();
        _play->rounds->startRound();
    } else {
        _play->grid->createGrid();
        _play->rounds->startRound();
    }
}

// A request rather than a guarantee: the grid stays blocked when it is finished or the level has
// ended.
void Quiz::setUnBlockGrid()
{
    gridBlocked = _play && _play->grid ? _play->grid->isFinished() : false;
    if (levelEnded) {
        gridBlocked = true;
    }
}

// ---- Clearing

// ---- Buttons

void Quiz::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string tag = event.button()->tag();
    if (tag == tags.home) {
        // Home counts only on the level selection; during a level the tap is dropped.
        if (!_levels.showing()) {
            return;
        }
        // Keeps a second tap from leaving the quiz twice.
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
    // The level selection sees the button before the in-level tags below are compared, and true
    // means it has dealt with it.
    if (_levels.press(*event.button())) {
        return;
    }
    if (tag == tags.skip) {
        finishMiniTutorial();
        return;
    }
    if (tag == tags.help) {
        // Off so that repeated taps don't restart the line. After the help instruction,
        // `onLineEnded` turns it on again.
        event.button()->setTouchable(false);
        resetIdleTimer();
        shared::stopMedia(shared::media::kVoices);
        ++numTimesHelpButtonTapped;
        // The count goes up first, so taps 1, 3 and 5 repeat the question and taps 2, 4 and 6 play
        // the help instruction.
        if (numTimesHelpButtonTapped % 2 == 0) {
            say(unit.lines.helpInstruction.at(level == 1 && !twoPlayers ? 0 : 1), true);
        } else {
            repeatCurrentQuestion();
        }
        return;
    }
    if (tag == kAreaHelpTag) {
        resetIdleTimer();
        // Even when the question isn't repeated, the tap has restarted the idle timer. It never
        // cuts off a voice, unlike the help button, which stops the voices first.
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
    if (_play && _play->skipButton) {
        _play->skipButton->setVisible(false);
        _play->skipButton->setTouchable(false);
    }
    // Made once per play; a later call only blinks it again.
    if (!_play->helpButton) {
        _play->helpButton = common("help");
        scene().addNode(_play->helpButton);
        giveButtons(scene());
    }
    kHelpBlink.play(*_play->helpButton);
    // The end of this line leads, in `onLineEnded`, to the question being repeated.
    say(unit.lines.helpLater, true);
    if (_play && _play->areaHelp) {
        _play->areaHelp->setTouchable(true);
    }
}

void Quiz::finishMiniTutorial()
{
    // A skip tap after the mini tutorial has finished changes nothing.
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
    // Only the lifting of the finger counts as a tap. Tutorial step 5 shuts out taps even when the
    // grid isn't blocked.
    if (tile == nullptr || !event.touch().isEnded() || gridBlocked || tutorialStep == 5 || levelEnded) {
        return;
    }
    // A tile no longer directly under the current grid's layer, such as one already taken out, is
    // not an answer.
    if (!tile->touchable() || !_play || !_play->grid || tile->parent() != _play->grid->tiles()) {
        return;
    }
    // Told before the tween check, so the tutorial also hears of a tap on a tile that is still
    // moving.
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
    if (!_play || !_play->rounds) {
        return;
    }
    const Question& q = question();
    // Part 2 repeats the first half and part 3 the second; in other parts nothing is said. A half
    // that is still playing is not started over.
    if (_play->rounds->part == 2 && !audio(q.audioHalf1)->playing()) {
        say(q.audioHalf1, listen);
    } else if (_play->rounds->part == 3 && !audio(q.audioHalf2)->playing()) {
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
    // Comes before the check below, which therefore sees the tutorial step as this call leaves it.
    _tutorial.starLanded();
    ++score;
    // With 4 correct tiles, the fourth star to land completes the grid, not the fourth tap. During
    // the tutorial a full score does not end the grid here.
    if (score >= totalCorrects && tutorialStep == 0) {
        gridCompleted();
    }
}

void Quiz::gridCompleted()
{
    if (_play && _play->clock) {
        _play->clock->stop();
    }
    _idle.cancel();
    // Both steps wait in `delays`, counted from now, so ending the level or clearing those delays
    // drops them together.
    delays.after(1.5, [this] { _play->rounds->checkPlayCorrects(); });
    delays.after(unit.behaviour.nextStepDelay, [this] {
        if (!levelEnded) {
            _play->rounds->startRound();
        }
    });
}

void Quiz::tutorialHandTakesOver()
{
    _tutorial.handTakesOver();
}

void Quiz::finishTutorial()
{
    // `mode()` is 4 for two players at either level, so the record below and the clock's seconds
    // are unaffected by this step.
    if (twoPlayers && level == 3) {
        level = 4;
    }
    game::RunRecord::of(unit.unit, Quiz::kGame).tutorialShown.at(static_cast<std::size_t>(mode())) = true;
    tutorialStep = 0;
    miniTutorialStep = 0;
    // Play starts afresh: the tutorial's play goes with its level.
    auto play = std::make_unique<Play>(*this);
    Play* fresh = play.get();
    // The old play must go before the new one is built: its destructor closes the presenter and
    // cancels the grid's delays, which would undo what `buildGame` sets up.
    if (!_levels.restart(std::move(play))) {
        return;  // no level plays
    }
    _play = fresh;
    buildGame(true);
}

void Quiz::endLevel(double tallyAfter)
{
    if (levelEnded) {
        return;
    }
    // Set at once, so a second cause of the end, such as the clock running out just after the last
    // hit, returns above and queues no second tally.
    levelEnded = true;
    gridBlocked = true;
    if (_play && _play->clock) {
        _play->clock->stop();
    }
    // Must come before the tally is queued below, as it goes into the same `delays` and would be
    // cancelled too.
    delays.cancelAll();
    gridDelays.cancelAll();
    if (_play && _play->grid) {
        _play->grid->stopHand();
    }
    if (_play && _play->helpButton) {
        _play->helpButton->setTouchable(false);
    }
    if (_play && _play->areaHelp) {
        _play->areaHelp->setTouchable(false);
    }
    delays.after(tallyAfter, [this] {
        if (_play && _play->helpButton) {
            _play->helpButton->removeFromParent(true);
            _play->helpButton = nullptr;
        }
        _levels.end(*_play->tally);
    });
}

// ---- Lines that end

bool Quiz::isLine(const velbric::assets::Audio& audio, Entry line) const
{
    // Compares ids, not objects. A line the unit doesn't have is empty and matches nothing, so its
    // branch is passed over.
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
        // Without a `letsBeginGame` line the tutorial finishes right here. Otherwise that line is
        // said a second later, and its own end finishes the tutorial in a branch below.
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
        // Outside a tutorial the end of these lines only restarts the idle timer. In a tutorial it
        // returns early, since `finishTutorial` builds a new play.
        if (tutorialStep > 0) {
            finishTutorial();
            return;
        }
    } else if (isLine(line, l.helpInstruction[0]) || isLine(line, l.helpInstruction[1])) {
        if (_play && _play->helpButton) {
            _play->helpButton->setTouchable(true);
        }
    }
    // Reached by ended lines that don't return above, including ones no branch knows, so the wait
    // for an idle prompt starts again from the end of speech.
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
    // Delays run before the clock, so a step that stops the clock in this frame does so before the
    // clock advances.
    delays.advance(seconds);
    gridDelays.advance(seconds);
    if (_play && _play->clock) {
        _play->clock->advance(seconds);
    }
    // For units with this rule the button's state is set afresh each frame and overrides what the
    // other steps gave it.
    if (_play && _play->helpButton && unit.behaviour.helpWaitsForVoice) {
        _play->helpButton->setTouchable(!voicePlaying() && !levelEnded);
    }
}

void Quiz::onActivated()
{
    if (_play && _play->clock) {
        _play->clock->resumeForced();
    }
}

void Quiz::onDeactivated()
{
    // Only a running clock is stopped this way. One that the game had already stopped, as between
    // two grids, doesn't get the forced stop that `onActivated` resumes from.
    if (_play && _play->clock && _play->clock->running()) {
        _play->clock->stop(true);
    }
}

}  // namespace units::shared::quiz
