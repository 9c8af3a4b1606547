/*
 * Runs the game from level selection to final screen and passes events between clouds, basket,
 * film and stars. picked sets the range of rounds, startGame builds a new Stage with everything
 * one game owns, and setTutorial either plays the demonstration or starts the first round. After
 * that the film sets the pace: sectionEnded decides whether to idle, ask again, open the next
 * round or leave. Touches on a cloud go through grab, drop and goBackCloud, where a copy follows
 * the finger while the cloud drifts on unseen. Delays and tweens are mostly tied to a node of the
 * game, so they end with it.
 */
#include "units/unit5/game/Game.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/Language.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit5/game/Clouds.h"
#include "units/unit5/game/DropZone.h"
#include "units/unit5/game/RoundsGame.h"
#include "units/unit5/game/snow/Snow.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit5::game {

using shared::game::GameFlow;
using velbric::assets::Audio;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;

namespace {

constexpr double kMusicVolume = 0.2;
constexpr double kPickWait = 1;  // the level line, then the game
constexpr double kRestartFade = 0.5;
constexpr double kRestartDark = 0.5;  // transparent between the fade out and the fade in
constexpr double kGrabGrow = 0.2;
constexpr double kGlide = 0.3;
constexpr float kDropAtX = 500;
constexpr float kDropAtY = 600;
constexpr double kFadeDropped = 1;
constexpr double kCorrectAfter = 0.5;
constexpr double kStarAfter = 2;
constexpr double kBackAfterWrong = 1;
constexpr double kPlatformAfter = 0.5;
constexpr double kTutorialEndAfter = 1.5;
constexpr double kFirstIdle = 12;
constexpr double kLaterIdle = 15;
constexpr double kHomeFade = 0.3;
constexpr double kPayoffFade = 0.3;
constexpr double kStarFall = 5;
constexpr float kStarTop = 30;
constexpr float kStarStep = 60;
constexpr float kStarBottom = 768;
// The counts in showPayOffScreen are listed in this same order, which differs from the field order
// of PayOff.
constexpr std::array<float, 3> kStarColumns{200, 800, 500};  // left, right, centre: the order they are made

/// The final screen's stars of each level, by column (left, centre, right); each level's total is
/// its number of questions.
struct PayOff {
    int leftStars;
    int centerStars;
    int rightStars;
};
// Indexed by level, so entry 0 only fills the place before level 1. The totals are 4, 6 and 13
// stars.
constexpr std::array kPayOffDataArray{PayOff{0, 0, 0}, PayOff{1, 2, 1}, PayOff{2, 2, 2}, PayOff{4, 5, 4}};

/// The effect that some films repeat while they wait: which film and section, when first, and
/// how often after (0: not again).
struct IdleEffect {
    std::string_view video;
    std::string_view section;
    bool drakko;  ///< the "be fair" effect, else Mippo's chatter
    double first;
    double every;
};
// An effect with a repeat time starts a chain: 1 and 3.8 sound at 1, 4.8 and 8.6 s. Two single
// entries for the same section make it sound twice, at 3.5 and 7 s.
constexpr std::array kIdleEffects{
    IdleEffect{"fair", "enter", true, 3.5, 0},   IdleEffect{"fair", "enter", true, 7, 0},
    IdleEffect{"fair", "idle", true, 1, 3.8},    IdleEffect{"generous", "enter", true, 3.5, 0},
    IdleEffect{"generous", "enter", true, 7, 0}, IdleEffect{"generous", "idle", true, 1, 3.8},
    IdleEffect{"talk", "idle", false, 0.1, 3.8},
};

bool voicePlaying()
{
    return AudioManager::playing(AudioType::VOICE);
}

}  // namespace

unsigned Game::numStarts()
{
    return shared::game::RunRecord::of(5, "friends").counter;
}

base::Ref<GameData> Game::readData()
{
    return base::make<GameData>();
}

Game::Game()
    : FlowGame(readData()),
      _idle(_delays,
            {.first = kFirstIdle, .later = kLaterIdle, .prompt = [this](int /*rung*/) {
                 // A line is spoken only in real play and never over another voice; when it is
                 // skipped, the prompt still returns true.
                 if (!voicePlaying() && _tutorial == TUTORIAL_NONE) {
                     (MathUtil::random(1, 2) == 1 ? _data->audio_vo_frg_idle1() : _data->audio_vo_frg_idle2())->play();
                 }
                 return true;
             }})
{
    RoundsData::fillData(_dataRound1, _dataRound2, _dataRound3, _dataRound4, *_data);
    auto& d = *_data;
    makeFlow(GameFlow::Setup{.pickLines = {d.audio_vo_level_1(), d.audio_vo_level_2(), d.audio_vo_level_3()},
                             .pickWait = kPickWait,
                             .fadeOut = kRestartFade,
                             .homeFade = kHomeFade,
                             .loadingScreen = true,
                             .loadOnce = true,
                             // The selection starts the music again.
                             .stops = shared::media::kAll & ~shared::media::kMusic},
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .picked = [this](int level) { picked(level); },
                            .play = [this](int /*level*/) { return play(); }});
}

Game::Stage::~Stage()
{
    // The script's steps call back into the game and its nodes, so it is disposed of before the
    // rest of the Stage goes.
    if (tutorialScript) {
        tutorialScript->dispose();
    }
}

void Game::step(double seconds)
{
    // Null until the final screen has made it.
    if (auto* confeti = this->confeti()) {
        confeti->update(seconds);
    }
}

const QuestionRecord& Game::correctAction() const
{
    if (!asking()) {
        throw std::logic_error("Game.correctAction(): no question asked yet");
    }
    return *staged<Stage>()->correctAction;
}

const Round& Game::dataRound(unsigned round) const
{
    switch (round) {
        case 1:
            return _dataRound1;
        case 2:
            return _dataRound2;
        case 3:
            return _dataRound3;
        case 4:
            return _dataRound4;
        default:
            throw std::out_of_range("Game.dataRound(): no round " + std::to_string(round));
    }
}

const QuestionRecord* Game::findRecord(const std::string& target) const
{
    // Rounds are searched in order and the first match wins. The pointer refers to the game's own
    // round data; callers have to handle null for an unknown name.
    for (unsigned r = 1; r <= 4; ++r) {
        for (const auto& record : dataRound(r)) {
            if (record.target == target) {
                return &record;
            }
        }
    }
    return nullptr;
}

NodeGroup& Game::zoneGroup(bool front) const
{
    return dynamic_cast<NodeGroup&>(*gameNode().getNodeByTag(front ? "drop_foreground" : "drop_background"));
}

// The level selection.

GameFlow::Selector Game::makeSelector()
{
    auto& d = *_data;
    for (const auto& picture :
         {d.animation_img_background(), d.animation_img_levels(), d.animation_btn_level1(),
          d.animation_btn_level1_tapped(), d.animation_btn_level2(), d.animation_btn_level2_tapped(),
          d.animation_btn_level3(), d.animation_btn_level3_tapped(), d.animation_game_still_payoff_end_level(),
          d.animation_game_render_star()}) {
        picture->loadResources();
    }
    d.audio_click_audio()->loadResources();
    auto music = d.audio_musica_game();
    music->stop();
    music->setVolume(kMusicVolume);
    music->play(-1);
    auto selector =
        _flow->selectorOf(commonData(), d.layout_levelselector(), {"button1", "button2", "button3"}, this, {},
                          common::CommonLayout::MODE_HOME | common::CommonLayout::MODE_LOCALE_BOTTOM_LEFT);
    _commonLayout = selector.corner;
    // Counts showings of the selection, not games. startGame offers the tutorial while this is at
    // most 2.
    ++shared::game::RunRecord::of(5, "friends").counter;
    return selector;
}

void Game::picked(int level)
{
    _level = static_cast<unsigned>(std::clamp(level, 1, 3));
    // Level 1 plays round 1 only, level 2 rounds 2 and 3, level 3 rounds 1 to 4.
    _round = _level == 2 ? 2 : 1;
    _endRound = _level == 1 ? 1 : _level == 2 ? 3 : 4;
}

std::unique_ptr<shared::game::Level> Game::play()
{
    // Only the first game of the scene has to load. With a Kidora instance the start comes from
    // levelLoaded; without one the resources are read here.
    if (!_gameLoaded) {
        _gameLoaded = true;
        if (kidora::Kidora::instance() == nullptr) {  // No loading screen: read here, start next frame.
            _data->loadResources();
            _delays.after(0, [this] { startGame(); });
        }
        // This Stage is still empty. startGame replaces it with a filled one, so handlers that can
        // run before then have to check its members.
        return std::make_unique<Stage>();  // Else levelLoaded starts the game.
    }
    // Later games of the scene: a moment of nothing after the selection's fade, then the game fades in.
    setAlpha(0);
    _delays.after(kRestartDark, [this] {
        startGame();
        tween::to(this, kRestartFade, {.alpha = 1});
    });
    return std::make_unique<Stage>();
}

void Game::levelLoaded()
{
    startGame();  // Built under the loading screen's white, before it fades.
}

// A game.

void Game::startGame()
{
    // Whatever the last game or its tutorial left waiting goes now.
    _flow->restart(std::make_unique<Stage>());
    auto& s = stage<Stage>();
    s.gameNode = base::cast<NodeGroup>(base::Ref<Node>(_data->layout_game()));
    addNode(s.gameNode);
    s.videoContainer = base::cast<NodeGroup>(s.gameNode->getNodeByTag("video_container"));
    s.film = base::make<shared::Film>();
    s.film->setTouchable(false);
    s.videoContainer->addNode(s.film);
    for (const char* section :
         {"enter", "incorrect", "correct", "payoff1", "payoff2", "payoff3", "payoff4", "payoff5"}) {
        s.film->onSectionEnd(
            section, [this, name = std::string(section)](velbric::assets::VideoTexture&) { sectionEnded(name); });
    }
    _commonLayout = commonData().layout_all();
    _commonLayout->setButtonsListener(this);
    addNode(_commonLayout);
    setAlpha(1);

    s.dropZone = std::make_unique<DropZone>(*this);
    s.clouds = std::make_unique<Clouds>(*this);
    // The drag works in the clouds' container, so the clouds have to exist first.
    s.drag.emplace(*this, s.clouds->container());
    s.roundsGame = std::make_unique<RoundsGame>(*this);
    s.stars = std::make_unique<shared::game::StarRow>(base::cast<NodeGroup>(s.gameNode->getNodeByTag("star_container")),
                                                      base::cast<NodeGroup>(s.gameNode->getNodeByTag("star")),
                                                      shared::game::StarRow::Place{}, _data->audio_sfx_game_estrella());
    // One star for each question of the current round, which picked has set by now.
    s.stars->fresh(static_cast<int>(dataRound(_round).size()));
    s.tutorialScript = base::make<common::Script>(this, _commonLayout);
    // Left until last, because it may start a round at once and that uses everything built above.
    // When the second tutorial part finishes it calls startGame with `_tutorial` still at
    // TUTORIAL_2, so this picks TUTORIAL_NONE and real play begins, whatever the counter says.
    setTutorial(numStarts() <= 2 && _tutorial == TUTORIAL_NONE ? TUTORIAL_1 : TUTORIAL_NONE);
}

void Game::setTutorial(unsigned mode)
{
    _tutorial = mode;
    auto& s = *stage<Stage>().tutorialScript;
    s.reset();
    auto& d = *_data;
    switch (mode) {
        case TUTORIAL_1:
            // Shows the help of the demonstration in step with its voice lines; the clouds run on
            // their own. The part ends through the skip button or when the "correct" film section
            // is over.
            s.layout(common::CommonLayout::MODE_SKIP_TOP_LEFT)
                .call([this] { roundsGame().showTutorial(); })
                .wait(3)
                .audio(d.audio_vo_frg_tutorial2())
                .wait(1)
                .audio(d.audio_vo_frg_tutorial3());
            s.play();
            break;
        case TUTORIAL_2:
            // The demonstration ends here, whether it played out or was skipped: nothing of it waits on.
            tween::juggler().killAll(false);
            _delays.cancelAll();
            // Clouds come down after tweens and delays are stopped, so no waiting release can add
            // another one.
            clouds().removeAll();
            _commonLayout->setMode(common::CommonLayout::MODE_SKIP_TOP_LEFT | common::CommonLayout::MODE_HELP);
            _commonLayout->help()->setEnabled(false);
            clouds().resetHand();
            s.layout(common::CommonLayout::MODE_SKIP_TOP_LEFT | common::CommonLayout::MODE_HELP)
                .handInverted(true)
                .handVisible()
                .async()
                .audio(d.audio_vo_frg_tutorialskip())
                .handHelp(1, true)
                .wait(2)
                .handInvisible()
                .wait(1)
                .onFinish([this] { _delays.after(0, [this] { startGame(); }); });
            s.play();
            break;
        default:
            _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
            _commonLayout->help()->setEnabled(true);
            roundsGame().startRound();
            // Hidden again after the corner's mode is set; it comes back when the question's line
            // has finished or a cloud is dropped.
            showHelp(false);
            break;
    }
}

void Game::showHelp(bool shown)
{
    if (_commonLayout) {
        _commonLayout->help()->setVisible(shown);
    }
}

// Films.

void Game::playSection(const std::string& section, velbric::assets::VideoTexture& video, int loops)
{
    videoContainer().setX(0);
    if (section == "correct") {
        showHelp(false);
        _delays.after(kPlatformAfter, &gameNode(), [this] { _data->audio_sfx_platformrise()->play(); });
    }
    armIdleEffect(video.id(), section);
    film().play(video, section, loops);
    // The payoff of the last round opens the final screen. This needs `_round` still at
    // `_endRound`, whereas sectionEnded leaves the game only once `_round` is one past it.
    if (section.find("payoff") != std::string::npos && _round == _endRound) {
        showHelp(false);
        showPayOffScreen();
    }
}

void Game::armIdleEffect(const std::string& video, const std::string& section)
{
    auto& effects = stage<Stage>().idleEffects;
    // Effects of the section before are dropped first, or its repeats would go on sounding over
    // the new film.
    for (const auto id : effects) {
        _delays.cancel(id);
    }
    effects.clear();
    for (const auto& e : kIdleEffects) {
        if (e.video == video && e.section == section) {
            auto effect = e.drakko ? _data->audio_sfx_befair_drakko() : _data->audio_sfx_talk_mippo();
            const double every = e.every;
            effects.push_back(_delays.after(e.first, &film(), [this, effect, every] { idleEffect(effect, every); }));
        }
    }
}

void Game::idleEffect(const base::Ref<Audio>& effect, double every)
{
    if (!voicePlaying()) {
        effect->play();
    }
    // The next turn is planned even if a voice kept this one silent, so the rhythm holds. Its id
    // is stored too, which lets armIdleEffect cancel it.
    if (every > 0) {
        stage<Stage>().idleEffects.push_back(
            _delays.after(every, &film(), [this, effect, every] { idleEffect(effect, every); }));
    }
}

void Game::sectionEnded(const std::string& section)
{
    auto* current = film().current();
    if (current == nullptr) {
        return;
    }
    if (section == "enter" || section == "incorrect") {
        playSection("idle", *current, -1);
    } else if (section == "correct") {
        if (_tutorial == TUTORIAL_NONE) {
            roundsGame().startRound();
        } else {
            // In the demonstration a right answer leads to the second tutorial part, not to
            // another question.
            _delays.after(kTutorialEndAfter, &gameNode(), [this] { setTutorial(TUTORIAL_2); });
        }
    } else if (_round == _endRound + 1) {
        _flow->back();
    } else {
        // `_round` already names the new round here, so the star row is sized for its questions.
        stars().fresh(static_cast<int>(dataRound(_round).size()));
        roundsGame().startRound();
    }
}

// Dragging a cloud.

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* cloud = event.node();
    Stage* s = staged<Stage>();
    // Only a tagged direct child of the container counts as a cloud. The node inside a carried
    // copy has the copy's group as parent and is ignored.
    if (s == nullptr || !s->clouds || cloud == nullptr || cloud->parent() != &s->clouds->container() ||
        cloud->tag().empty()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        // One cloud at a time, and not one whose copy is still gliding back.
        if (!s->dragged && !s->clouds->copied(*cloud)) {
            grab(*cloud, touch);
        }
        return;
    }
    // Other fingers on other clouds end here. So does the finger of a cloud whose copy was removed
    // under it, for instance when the question is asked again.
    if (s->dragged.peek() != cloud || !s->clouds->copyOf(*cloud)) {
        return;
    }
    if (touch.isMoved()) {
        s->drag->follow(touch);
    } else if (touch.isEnded()) {
        s->drag->release();
        drop(*cloud);
    }
}

void Game::grab(Node& cloud, const velbric::core::Touch& touch)
{
    Stage& s = stage<Stage>();
    s.dragged = &cloud;
    s.dropZone->showZone("blue");
    // The cloud stays where it drifts, unseen; its copy is what the finger carries.
    s.drag->pickUp(s.clouds->duplicate(cloud), touch, shared::Follow::Centred);
    cloud.setAlpha(0);
    // The last voice is cut off before the cloud's own line starts, so two do not overlap.
    shared::stopMedia(shared::media::kVoices);
    if (const QuestionRecord* record = findRecord(cloud.tag())) {
        record->audio->play();
    }
}

void Game::drop(Node& cloud)
{
    stage<Stage>().dragged = nullptr;
    showHelp(true);
    // Stays off until goBackCloud has brought the copy home, so the cloud cannot be grabbed on its
    // way.
    cloud.setTouchable(false);
    auto copy = clouds().copyOf(cloud);
    const auto bounds = copy->getBounds(this);
    // Any overlap with the basket's rectangle is enough, though edges that only touch are not. The
    // bounds are those of the enlarged copy, which makes the target a little easier to hit.
    const bool inside = bounds.right() > kDropX && bounds.x < kDropX + kDropWidth && bounds.bottom() > kDropY &&
                        bounds.y < kDropY + kDropHeight;
    if (!inside) {
        // Missing the basket is not a mistake: the cloud returns at once, no error is counted and
        // the film goes on as it was.
        resetIdle(true);
        _data->audio_sfx_game_fallonube()->play();
        goBackCloud(cloud, false);
        return;
    }
    tween::to(copy, kGlide, {.x = kDropAtX, .y = kDropAtY});
    const QuestionRecord& record = correctAction();
    if (cloud.tag() == record.target) {
        resetIdle(false);
        if (record.audio3) {
            record.audio3->play();
        }
        _numErrors = 0;
        // Keeps other clouds from being grabbed while the answer plays out. goBackCloud also reads
        // this flag to tell that the question is over.
        gameNode().setTouchable(false);
        dropZone().showZone("green");
        // The fade waits for the 0.3 s glide, so the clouds begin to go about 1.3 s after the
        // drop. The film starts at 0.5 s and the star lights at 2 s.
        tween::to(copy.get(), kFadeDropped, {.alpha = 0}).delay(kGlide).onComplete(&gameNode(), [this] {
            clouds().hideAll();
        });
        _data->audio_sfx_game_aciertonube()->play();
        auto* owner = &gameNode();
        _delays.after(kCorrectAfter, owner, [this] {
            playSection("correct", *correctAction().video);
            dropZone().hideZones();
        });
        _delays.after(kStarAfter, owner, [this] { stars().light(static_cast<int>(_question)); });
        return;
    }
    resetIdle(true);
    dropZone().showZone("red");
    playSection("incorrect", *record.video);
    _data->audio_sfx_game_fallonube()->play();
    // Cuts the cloud's line, which may still be sounding from the grab, before one of the three
    // wrong-answer lines is played.
    shared::stopMedia(shared::media::kVoices);
    const std::array wrong{_data->audio_vo_frg_wrong1(), _data->audio_vo_frg_wrong2(), _data->audio_vo_frg_wrong3()};
    wrong.at(static_cast<std::size_t>(MathUtil::random(0, 2)))->play();
    // Bound to the cloud: a cloud released meanwhile (a right drop, the question posed again) is not brought back.
    _delays.after(kBackAfterWrong, &cloud, [this, &cloud] { goBackCloud(cloud, true); });
}

void Game::goBackCloud(Node& cloud, bool isError)
{
    auto copy = clouds().copyOf(cloud);
    if (!copy) {
        return;
    }
    // False when the cloud finished its crossing while the copy was out; autoRemoveCloud left it
    // in place for this moment.
    const bool drifting = tween::juggler().isTweening(&cloud);
    // Held still for the 0.3 s glide, or the copy would arrive where the cloud had been and not
    // where it is.
    tween::juggler().pauseTweensOf(&cloud, true);
    // The target is the cloud's centre, since the copy's origin is its middle; the scale goes from
    // the grabbed 1.4 back to 1.
    tween::to(copy, kGlide, {.x = cloud.x() + cloud.width() / 2, .y = cloud.y() + cloud.height() / 2, .scale = 1})
        .onComplete(copy.get(), [this, &cloud, copy = copy.get(), drifting, isError] {
            dropZone().showZone("white");
            cloud.setAlpha(1);
            cloud.setTouchable(true);
            // Forgotten before the drift goes on, so the cloud can be taken again and
            // autoRemoveCloud can clear it at the end of its path.
            clouds().forget(cloud);
            copy->removeFromParent(true);
            if (drifting) {
                tween::juggler().pauseTweensOf(&cloud, false);
            } else {
                // With no path left to follow, the cloud would otherwise stand at the left end for
                // good.
                cloud.removeFromParent(true);
            }
            // A return that lands after the right cloud was dropped belongs to a question already answered.
            if (isError && gameNode().touchable() && ++_numErrors >= kErrorsToAskAgain) {
                _numErrors = 0;
                clouds().removeAll();
                roundsGame().showQuestionImage(false);
            }
        });
}

// Lines and prompts.

void Game::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Reacts only to the end of the current question's own line; other sounds, or a line from an
    // earlier question, change nothing.
    if (event.type() != velbric::assets::AudioEvent::FINISH || !asking() ||
        event.audio() != correctAction().audio2.get()) {
        return;
    }
    resetIdle(true);
    showHelp(true);
}

void Game::resetIdle(bool reactivate)
{
    // Reactivating starts the wait for a prompt afresh, while the other branch leaves none
    // waiting.
    if (reactivate) {
        _idle.reset();
    } else {
        _idle.cancel();
    }
}

// The final screen.

void Game::showPayOffScreen()
{
    (MathUtil::random(1, 2) == 1 ? _data->audio_vo_frg_win1() : _data->audio_vo_frg_win2())->play();
    auto payoff = base::cast<NodeGroup>(gameNode().getNodeByTag("payoff"));
    tween::to(payoff, kPayoffFade, {.alpha = 1});
    stars().hide();
    const PayOff& p = kPayOffDataArray.at(_level);
    const int n = p.leftStars + p.centerStars + p.rightStars;
    // The payoff group is read by position: child 0 takes the confetti, child 1 the falling stars.
    auto& fallen = dynamic_cast<NodeGroup&>(payoff->getNodeAt(1));
    const std::array counts{p.leftStars, p.rightStars, p.centerStars};
    for (std::size_t column = 0; column < counts.size(); ++column) {
        const bool centre = column == 2;
        for (int i = 0; i < counts.at(column); ++i) {
            auto star = stars().litStar();
            star->setPosition(kStarColumns.at(column), kStarTop + kStarStep * static_cast<float>(i));
            fallen.addNode(star);
            const int k = centre ? i : i + 1;
            // Lower stars leave first. With 13 stars on level 3, the top centre one waits (4.33 -
            // 0) / 3 = 1.44 s, the top side ones 1.11 s and the lowest of each column 0.11 s. max
            // keeps the delay from going below zero.
            const double delay = std::max(0.0, (n / 3.0 - k) / 3.0);
            tween::to(star, kStarFall, {.y = kStarBottom, .alpha = 0}).ease(tween::ease::expoIn).delay(delay);
        }
    }
    auto& confeti = stage<Stage>().confeti;
    // Kept in the Stage so that step can move it each frame.
    confeti = base::make<snow::Snow>(*_data->animation_confeti());
    dynamic_cast<NodeGroup&>(payoff->getNodeAt(0)).addNode(confeti);
    confeti->start();
}

// Buttons.

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    // The language button is known by identity and is tested before the tags; whatever no branch
    // knows, such as a level button, goes to the flow.
    if (_commonLayout && button == _commonLayout->locale_bottom_left().get()) {
        switchLanguage();
    } else if (tag == commonData().tag_common_skip()) {
        // Disabled at once, so a second press cannot restart the part that begins here.
        button->setEnabled(false);
        setTutorial(TUTORIAL_2);
    } else if (tag == commonData().tag_common_home()) {
        resetIdle(false);
        _flow->home();
    } else if (tag == commonData().tag_common_back()) {
        resetIdle(false);
        _flow->back();
    } else if (tag == commonData().tag_common_help()) {
        // The question is not repeated over another voice, but the press still starts the idle
        // wait again. Listening to the line brings the call to onAudioEvent when it ends.
        if (!voicePlaying() && asking()) {
            correctAction().audio2->setListener(this);
            correctAction().audio2->play();
        }
        resetIdle(true);
    } else {
        _flow->press(*button);
    }
}

void Game::switchLanguage()
{
    shared::switchLanguage(shared::otherLocale(game()->locale()), *_data);
    _commonLayout->setMode(common::CommonLayout::MODE_HOME | common::CommonLayout::MODE_LOCALE_BOTTOM_LEFT);
}

}  // namespace units::unit5::game
