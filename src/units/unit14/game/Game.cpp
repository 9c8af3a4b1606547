/*
 * Runs the delivery game from the level selection to its ending. The flow calls makeSelector and
 * play; startGame then fills the stage and setTutorial chooses the mode and calls prepareGame,
 * which clears the last round and builds the next one or an ending. In a round, askQuestion speaks
 * at the fork and choose judges the sign; when the answer's line finishes, roundOver draws the
 * veil and returns to prepareGame. Endings in _ends move the game on, while those in _promptEnds
 * arm the idle ladder. _roadWorks carries a wrong answer into the next round.
 */
#include "units/unit14/game/Game.h"

#include <stdexcept>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit14/game/Road.h"
#include "units/unit14/game/Tutorial.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit14::game {

using shared::game::GameFlow;
using shared::game::LineEnds;
using velbric::assets::Audio;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr double kMusicFade = 1;
constexpr double kMusicVolume = 0.3;
constexpr double kSecondMusicVolume = 0.2;
constexpr double kRewardVolume = 0.3;
constexpr double kVeilFade = 0.5;
constexpr double kStartPromptAfter = 0.5;
constexpr double kIdleWait = 7;
constexpr double kIdleSkip = 1;  // a rung with nothing to say passes on this soon
constexpr double kSplatAfter = 2;
constexpr double kMeltBlink = 0.4;
constexpr int kMeltBlinkRepeats = 5;
constexpr int kMeltDrops = 5;
constexpr double kHomeFade = 0.3;
constexpr double kTutorialWrongAfter = 2.8;

}  // namespace

// Reads the counter that startGame raises at each start, with or without a tutorial.
unsigned Game::numStarts()
{
    return shared::game::RunRecord::of(14, "delivery").counter;
}

Game::Game()
    : FlowGame(base::make<GameData>(std::nullopt, false)),
      _ends(base::make<LineEnds>()),
      _promptEnds(base::make<LineEnds>()),
      _idle(_delays, {.quiet = [this] { return _tutorial != TUTORIAL_NONE || !playing(); },
                      .prompt = [this](int rung) { return idlePrompt(rung); },
                      .holdsAtPrompt = true})
{
    _data->load();
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_dqs1_level1(), d.audio_vo_dqs1_level2(), d.audio_vo_dqs1_level3()},
                          .homeFade = kHomeFade,
                          .loadingScreen = true,
                          .loadOnce = true,
                          .loadingPicture = d.animation_img_select()};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    setup.selection.stopCountsAsEnd = false;  // only a line that plays out moves the selection on
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .picked = [this](int level) { _level = static_cast<unsigned>(level); },
                                              .play = [this](int /*level*/) { return play(); }});
}

Game::Play::~Play()
{
    // The script is made in startGame, so a stage dropped before that has none to dispose.
    if (tutorialScript) {
        tutorialScript->dispose();
    }
}

// prepareGame clears the road before every round and an ending builds none, so callers need a
// round on screen; otherwise this throws.
Road& Game::road() const
{
    auto& s = stage<Play>();
    if (!s.road) {
        throw std::logic_error("Game.road(): no road on screen");
    }
    return *s.road;
}

Tutorial& Game::tutorialPart() const
{
    return *stage<Play>().tutorial;
}

// The level selection.

GameFlow::Selector Game::makeSelector()
{
    auto& d = *_data;
    // Endings still pending from a game that was left must not act on the selection.
    _ends->forgetAll();
    _promptEnds->forgetAll();
    // Both tracks play together at the selection, from their start at every return.
    auto forest = d.audio_music_dqdelivery_bosque();
    auto prairie = d.audio_music_dqdelivery_pradera();
    for (const auto& [music, volume] : {std::pair{forest, kMusicVolume}, std::pair{prairie, kSecondMusicVolume}}) {
        music->loadResources();
        music->stop();
        music->setVolume(volume);
        music->play(-1, true, kMusicFade);
    }
    auto selector = _flow->selectorOf(commonData(), d.layout_levelselector(),
                                      {GameData::TAG_BUTTON1, GameData::TAG_BUTTON2, GameData::TAG_BUTTON3}, this,
                                      {d.atlas_levelselector(), d.atlas_img_levels(), d.atlas_img_select()});
    _commonLayout = selector.corner;
    return selector;
}

// startGame needs the stage that this returns, so it is never called directly from here. On the
// first pick the data is still to be read, and with a Kidora instance levelLoaded makes the call;
// later picks wait for a zero delay.
std::unique_ptr<shared::game::Level> Game::play()
{
    if (!_loaded) {
        _loaded = true;
        if (kidora::Kidora::instance() == nullptr) {  // No loading screen: read here, start next frame.
            _data->loadResources();
            _delays.after(0, [this] { startGame(); });
        }
        return std::make_unique<Play>();  // Else levelLoaded starts the game.
    }
    _delays.after(0, [this] { startGame(); });
    return std::make_unique<Play>();
}

void Game::levelLoaded()
{
    startGame();  // Built under the loading screen's white, before it fades.
}

// A game of a level.

void Game::startGame()
{
    auto& s = stage<Play>();
    s.gameContainer = base::make<NodeGroup>();
    addNodeAt(s.gameContainer, 0);
    _commonLayout = commonData().layout_all();
    _commonLayout->setButtonsListener(this);
    addNode(_commonLayout);
    s.tutorialScript = base::make<common::Script>(this, _commonLayout);
    s.tutorial = std::make_unique<Tutorial>(*this, *_data, *s.tutorialScript);

    // The tunables are read again for each game. This comes before setTutorial, which replaces the
    // swipes and the road length for a tutorial and builds the first round from them.
    _round = static_cast<unsigned>(_properties.round());
    _minDistanceSlide = _properties.min_distance_slider_change_position_horizontally();
    _roadLength = static_cast<unsigned>(_properties.road_length());
    _maxErrors = static_cast<unsigned>(_properties.max_incorrect_answers());
    _numSwipes = static_cast<unsigned>(_properties.number_of_swipes());
    _numErrors = 0;
    _roadWorks = false;
    // A start after a back from the closing hint of a tutorial plays without one.
    auto& record = shared::game::RunRecord::of(14, "delivery");
    // The counter is compared before it rises: starts at 0 and 1 get the tutorial, a start at 2
    // does not.
    setTutorial(record.counter < 2 && _tutorial == TUTORIAL_NONE ? TUTORIAL_1 : TUTORIAL_NONE);
    ++record.counter;
    startMusic();
}

void Game::startMusic()
{
    if (_level == 1) {
        return;  // Both tracks of the selection go on.
    }
    // Music only: the tutorial's first line and the van's engine have just started.
    shared::stopMedia(shared::media::kMusic);
    auto music = _level == 2 ? _data->audio_music_dqdelivery_bosque() : _data->audio_music_dqdelivery_playa();
    music->loadResources();
    music->setVolume(kMusicVolume);
    music->play(-1, true, kMusicFade);
}

// Switches between the tutorial and normal play and rebuilds the current round for the new mode.
// The round number stays as it is, because prepareGame is told not to advance it.
void Game::setTutorial(unsigned mode)
{
    _tutorial = mode;
    auto& s = stage<Play>();
    s.tutorial->stop();
    if (mode == TUTORIAL_1) {
        _numSwipes = 1;
        _roadLength = 3;
        prepareGame(false);
        // Building the round has just activated the slider, so its touch can only be taken away
        // afterwards.
        road().slide().setTouchable(false);
        _commonLayout->setMode(common::CommonLayout::MODE_SKIP_TOP_LEFT);
        // Started last, since prepareGame stops the voices and kills all tweens, which would cut
        // off anything begun earlier.
        s.tutorial->start();
        return;
    }
    // Puts back the tuned values that the tutorial had replaced with 1 swipe and a length of 3.
    _numSwipes = static_cast<unsigned>(_properties.number_of_swipes());
    _roadLength = static_cast<unsigned>(_properties.road_length());
    _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
    _commonLayout->help()->setTouchable(true);
    prepareGame(false);
}

// Clears the old round, then goes one of three ways: the angry ending, the delivery ending or a
// new round. With `inc` the round number moves on first, unless the errors have already ended the
// game.
void Game::prepareGame(bool inc)
{
    auto& s = stage<Play>();
    shared::stopMedia(shared::media::kVoices | shared::media::kAnimations | shared::media::kAnimators);
    tween::killAll();
    // Forgotten before the screen goes, so that no line of the old round can move the new one on.
    _ends->forgetAll();
    _promptEnds->forgetAll();
    // The road was built on a reference to the screen, so it is released first.
    s.road = nullptr;
    s.screen = nullptr;
    s.gameContainer->removeNodes(true);

    // Checked before the round advances: reaching the error limit in the last round gives the
    // angry ending, not the delivery.
    if (_numErrors >= _maxErrors) {
        stopIdle();
        _data->audio_vo_dqs9_ohdear()->play();
        _data->audio_sfx_dqs8_sadtrombone()->play();
        s.ending = Ending::Angry;
        showEnding(Ending::Angry);
        return;
    }
    if (inc) {
        ++_round;
    }
    _waiting = false;
    // The tutorial's round is asked for under level 0, whatever level was picked.
    _roundsData.fillData(_tutorial == TUTORIAL_1 ? 0 : _level, _round, *_data);
    if (_round > MAX_ROUNDS) {
        stopIdle();
        shared::stopMedia(shared::media::kSounds | shared::media::kAnimations | shared::media::kAnimators);
        _data->audio_vo_dqs10_hooray()->play();
        _data->audio_sfx_dqs8_partymusic()->play(-1);
        auto reward = _data->audio_music_dqdelivery_recompensa();
        reward->setVolume(kRewardVolume);
        reward->play();
        s.ending = Ending::Delivery;
        showEnding(Ending::Delivery);
        return;
    }
    buildRound();
}

// Plays the ending's video in the emptied game container, fades it out once its seconds have
// passed and tells the flow that the game is over.
void Game::showEnding(Ending ending)
{
    auto& s = stage<Play>();
    const bool angry = ending == Ending::Angry;
    const double seconds = angry ? kAngrySeconds : kDeliverySeconds;
    auto holder = base::cast<NodeGroup>(base::Ref<Node>(_data->layout_video_container()));
    s.gameContainer->addNode(holder);
    auto video =
        angry ? _data->video_drakko_angry_while__melting_ice_cream() : _data->video_drakko_delivering_ice_cream_video();
    shared::showVideo(*holder, *video);
    _delays.after(seconds, holder.get(), [holder = holder.get()] { tween::to(holder, kEndFade, {.alpha = 0}); });
    // Static, so the end handed to the flow outlives this call; each one spans the video and its
    // fade.
    static shared::game::TimedEnd angryEnd(kAngrySeconds + kEndFade);
    static shared::game::TimedEnd deliveryEnd(kDeliverySeconds + kEndFade);
    _flow->end(angry ? angryEnd : deliveryEnd);
}

// Expects a stage without road or screen, as prepareGame leaves it, and sets up the picture from
// the round, the errors and _roadWorks.
void Game::buildRound()
{
    auto& s = stage<Play>();
    auto& d = *_data;
    s.screen = base::cast<gamedata_layouts::layout_S_game>(base::Ref<Node>(d.layout_game()));
    auto& screen = *s.screen;
    if (_tutorial == TUTORIAL_NONE) {
        _delays.after(kStartPromptAfter, &screen, [this] { playAudioStart(); });
    }
    screen.background()->getNodeById("level" + std::to_string(_level))->setVisible(true);
    auto& chasis = *screen.car()->car_chasis();
    chasis.drakko()->setState(GameData::SEQUENCE_DRAKKO_STATE_STOPPED, -1);
    screen.car()->car_wheel_anim()->stop();
    // The pot shows the errors so far: none is full, one is medium, two or more is empty.
    const std::int32_t pot = _numErrors == 0   ? GameData::SEQUENCE_ICE_CREAM_STATE_FULL
                             : _numErrors == 1 ? GameData::SEQUENCE_ICE_CREAM_STATE_MEDIUM
                                               : GameData::SEQUENCE_ICE_CREAM_STATE_EMPTY;
    chasis.icre_cream()->setState(pot);
    auto& drops = *chasis.ice_cream_melting_effect__particles_();
    drops.stop();
    drops.setAlpha(0);
    s.gameContainer->addNode(s.screen);
    tween::to(screen.white_area(), kVeilFade, {.alpha = 0});
    s.road = std::make_unique<Road>(*this, screen);
    s.road->setCarIdle();
    s.road->createRoads();
    screen.slide()->setVisible(false);
    // After a wrong answer the round opens with the ice cream melting, and the slider has to wait
    // for it.
    if (_roadWorks) {
        drops.setAlpha(1);
        drops.play(kMeltDrops);
        _delays.after(kSplatAfter, &screen, [this] { _data->audio_sfx_dqs8_icecreamsplat()->play(); });
        tween::to(chasis.icre_cream(), kMeltBlink, {.alpha = 0}).yoyo().repeat(kMeltBlinkRepeats);
        tween::to(&drops, kMeltBlink, {.alpha = 0}).yoyo().repeat(kMeltBlinkRepeats);
        // The first pass and 5 repeats make 6 passes of 0.4 s, so the slider comes after 2.4 s.
        // The alpha is then set to 1 outright, whatever the blink left.
        _delays.after(kMeltBlink * (kMeltBlinkRepeats + 1), &screen, [this] {
            this->screen().car()->car_chasis()->icre_cream()->setAlpha(1);
            road().activateSlider();
        });
    } else {
        s.road->activateSlider();
    }
    auto& bar = *screen.progress_bar();
    // The width loses its fraction, so 412.7 counts as 412. The icon stands at the rounds
    // completed: at 0 in round 1, two steps along in round 3, and one step short of the full width
    // in the last.
    const auto lineWidth =
        static_cast<float>(static_cast<int>(bar.progress_bar_line_road_icon()->getBounds(this).width));
    bar.car_icon__for_progress_bar_()->setX(lineWidth / static_cast<float>(MAX_ROUNDS) *
                                            static_cast<float>(_round - 1));
    showHelp(true);
}

void Game::roundOver()
{
    // An ending can arrive when the stage or its screen is gone; then there is nothing to veil.
    auto* s = staged<Play>();
    if (s == nullptr || !s->screen) {
        return;
    }
    tween::to(s->screen->white_area(), kVeilFade, {.alpha = 1}).onComplete(s->screen.get(), [this] { prepareGame(); });
}

// The van at the fork.

void Game::askQuestion()
{
    // Marks the van as standing at the fork, where help repeats the question instead of the
    // slider's hint. prepareGame clears it.
    _waiting = true;
    stopIdle();
    if (const auto& question = _roundsData.audio()) {
        question->play();
    }
    armIdle(2, kIdleWait);  // counted from the start of the question
}

// Takes the choice of a road, drives the van there and lets the answer's line lead to the next
// round. An `automatic` choice counts as wrong even if its sign is the correct one.
void Game::choose(unsigned sign, bool automatic)
{
    stopIdle();
    // A prompt's ending left here could arm the idle ladder again during the answer.
    _promptEnds->forgetAll();
    shared::stopMedia(shared::media::kVoices);
    // Saved before _roadWorks is overwritten, because the choice of line depends on the previous
    // answer too.
    const bool wasWrong = _roadWorks;
    auto& r = road();
    r.setSignsTouchable(false);
    // help() stops the voices, and the round moves on only when the answer's line finishes, so the
    // button stays hidden until buildRound shows it again.
    showHelp(false);
    r.moveCar(sign);
    _roadWorks = false;
    const bool right = !automatic && sign == _roundsData.correct();
    if (!right) {
        ++_numErrors;
        _roadWorks = true;
    }
    auto& screen = this->screen();
    auto& d = *_data;
    if (_tutorial == TUTORIAL_1) {
        // Mistakes in the tutorial cost nothing: the error just counted is wiped and no melting
        // follows. Right or wrong, the tutorial is then hidden; a wrong choice only adds a second
        // line, 2.8 s later.
        _numErrors = 0;
        _roadWorks = false;
        auto& tutorial = tutorialPart();
        if (right) {
            _ends->play(
                d.audio_vo_dqs2_tutorial6(), &screen, [&tutorial] { tutorial.hideTutorial(); },
                LineEnds::Ends::FinishOnly);
        } else {
            d.audio_vo_dqs5_nope2()->play();
            _delays.after(kTutorialWrongAfter, &screen, [this, &screen, &tutorial] {
                _ends->play(
                    _data->audio_vo_dqs6_idle2(), &screen, [&tutorial] { tutorial.hideTutorial(); },
                    LineEnds::Ends::FinishOnly);
            });
        }
        return;
    }
    base::Ref<Audio> line;
    // Two answers in a row pick the line: wrong then right gives the "goodafter" line, wrong twice
    // "nopelast", and a wrong one after a right one draws from three.
    if (right) {
        line = wasWrong ? d.audio_vo_dqs5_goodafter()
                        : (_goodJobs.next(2) == 1 ? d.audio_vo_dqs5_goodjob1() : d.audio_vo_dqs5_goodjob2());
    } else if (wasWrong) {
        line = d.audio_vo_dqs5_nopelast();
    } else {
        const int nope = _nopes.next(3);
        line = nope == 1 ? d.audio_vo_dqs5_nope1() : nope == 2 ? d.audio_vo_dqs5_nope2() : d.audio_vo_dqs5_nope3();
    }
    _ends->play(
        line, &screen, [this] { roundOver(); }, LineEnds::Ends::FinishOnly);
}

// Returns the current index and then steps it: 1 goes to 2, 2 to 3, and 3 back to 1, as 3 % 3 + 1
// is 1.
unsigned Game::nextSwipeEffect()
{
    const unsigned effect = _swipeEffectIndex;
    _swipeEffectIndex = _swipeEffectIndex % 3 + 1;
    return effect;
}

// Prompts.

void Game::playAudioStart()
{
    if (_tutorial != TUTORIAL_NONE) {
        return;
    }
    stopIdle();
    auto& d = *_data;
    const int n = _drivingPrompts.next(3);
    sayPrompt(n == 1   ? d.audio_vo_dqs3_lvl1go1()
              : n == 2 ? d.audio_vo_dqs3_lvl2go2()
                       : d.audio_vo_dqs3_lvl3go3(),
              0, kIdleWait);
}

// Says a line and, once it has played out, arms `rungAfter` to follow `seconds` later. A line that
// is cut off arms nothing, so whoever stops one must set the ladder going again.
void Game::sayPrompt(const base::Ref<Audio>& line, int rungAfter, double seconds)
{
    _promptEnds->play(
        line, &screen(), [this, rungAfter, seconds] { armIdle(rungAfter, seconds); }, LineEnds::Ends::FinishOnly);
}

// Speaks for one rung and arms the next. Left unanswered at the fork, the ladder starts at rung 2,
// 7 s after the question began; rung 3 repeats the question 7 s after that prompt ends, and 7 s
// after the repeat rung 4 sends the van down an incorrect road.
bool Game::idlePrompt(int rung)
{
    auto& d = *_data;
    switch (rung) {
        case 0:
            sayPrompt(_idleLines.next(2) == 1 ? d.audio_vo_dqs6_idle1() : d.audio_vo_dqs6_idle2(), 1, kIdleWait);
            break;
        case 1:
            // While the slider can be used, this hint repeats on its own rung; otherwise the
            // ladder passes on to rung 2 after 1 s.
            if (road().sliderTouchable() && road().slide().visible()) {
                sayPrompt(d.audio_vo_dqs2_tutorial2(), 1, kIdleWait);
            } else {
                armIdle(2, kIdleSkip);
            }
            break;
        case 2:
            sayPrompt(d.audio_vo_dqs6_idle4(), 3, kIdleWait);
            break;
        case 3:
            if (const auto& question = _roundsData.audio()) {
                sayPrompt(question, 4, kIdleWait);
            }
            break;
        default:
            road().autoMoveIncorrectRoad();
            break;
    }
    return false;  // Each prompt sets the rung and the wait that follow it.
}

// Ignored in the tutorial and outside play, so a line that finishes late cannot start a wait
// there.
void Game::armIdle(int rung, double seconds)
{
    if (_tutorial != TUTORIAL_NONE || !playing()) {
        return;
    }
    _idle.setRung(rung);
    _idle.wait(seconds);
}

void Game::stopIdle()
{
    _idle.cancel();
}

void Game::showHelp(bool shown)
{
    if (_commonLayout) {
        _commonLayout->help()->setVisible(shown);
    }
}

void Game::help()
{
    shared::stopMedia(shared::media::kAnimators | shared::media::kVoices);
    stopIdle();
    _promptEnds->forgetAll();
    // At the fork the question is said again; on the road, or in a round without a question, the
    // slider's hint is. Either way the ladder restarts at rung 0.
    auto line = _waiting && _roundsData.audio() ? _roundsData.audio() : _data->audio_vo_dqs2_tutorial2();
    sayPrompt(line, 0, kIdleWait);
}

// Touches and buttons.

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Between rounds and during an ending there is no road, and touches are dropped.
    if (auto* s = staged<Play>(); s != nullptr && s->road) {
        s->road->onTouchEvent(event);
    }
}

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    auto& kit = commonData();
    if (tag == kit.tag_common_home()) {
        stopIdle();
        _flow->home();
    } else if (tag == kit.tag_common_back()) {
        stopIdle();
        // Leaving drops both sets of endings, so a line still playing cannot bring on a round or a
        // prompt.
        _ends->forgetAll();
        _promptEnds->forgetAll();
        _flow->back();
    } else if (tag == kit.tag_common_skip()) {
        // Skip goes through hideTutorial, the same way out that the tutorial's answers take.
        if (staged<Play>() != nullptr && _tutorial == TUTORIAL_1) {
            tutorialPart().hideTutorial();
        }
    } else if (tag == kit.tag_common_help()) {
        if (playing() && _tutorial == TUTORIAL_NONE) {
            help();
        }
    } else {
        // Buttons outside the common corner, such as the selection's level buttons, are the flow's
        // to handle.
        _flow->press(*button);
    }
}

}  // namespace units::unit14::game
