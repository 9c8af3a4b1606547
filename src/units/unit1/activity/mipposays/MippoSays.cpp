/*
 * Runs one copy-me game from the welcome pictures through the rounds to the trophy scene. The
 * stage goes from Welcome to Starting to Rounds, to Popup and back when a round had no phrase, and
 * ends at Over; sequence events and the popup's answers count only in their own stage. In a round,
 * showNextAction picks the instruction and shows the motion, and onSequenceEvent carries it from
 * part to part until the next round or the popup is due. Steps are chained by waits and tweens
 * that call back into the scene, so a turning point stops the old ones before it starts its own.
 */
#include "units/unit1/activity/mipposays/MippoSays.h"

#include <algorithm>
#include <cmath>

#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/Language.h"
#include "units/shared/UnitScene.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/activity/mipposays/TrophySceneMippoSays.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Game.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit1::activity::mipposays {

namespace {

// The values down to the help line are in seconds, apart from the popup's two positions.
constexpr double kStep = 4;
constexpr double kFade = 0.5;
constexpr double kScreenFadeIn = 0.3;
constexpr double kBeCareful = 1;
constexpr double kOnlyCopy = 2.5;
// Counted from the start of the game screen's fade-in; the two spoken lines start within it, at 1
// and 2.5 s.
constexpr double kIntroduction = 6;
constexpr double kShowFade = 0.3;
constexpr double kPhraseToLine = 2;
constexpr double kSecondPopupLine = 2;
constexpr double kThirdPopupLine = 4;
// The popup's resting place is y = 0: it comes from 630 and leaves to -430.
constexpr float kPopupBelow = 630;
constexpr float kPopupAbove = -430;
constexpr double kPopupRise = 2;
constexpr double kPopupLeave = 1;
constexpr double kBackFade = 0.3;
constexpr double kHelpSecondLine = 2;

// A motion node's states by index.
constexpr std::int32_t kReady = 0;
constexpr std::int32_t kRepeat = 1;
constexpr std::int32_t kStart = 2;
constexpr std::int32_t kEnd = 3;

// Falls back to English when there is no game object to ask.
std::string gameLocale()
{
    auto* game = velbric::core::Game::instance();
    return game != nullptr ? game->locale() : "en";
}

}  // namespace

// The table's key for kicking is spelled differently from the id of its atlas, sequence and node;
// the other keys serve as ids unchanged. Lookups by motion therefore go through here.
std::string_view MippoSays::motionName(std::string_view action)
{
    return action == ActionsData::KICKING ? std::string_view("kicking") : action;
}

// The level has to be 1 to 3: for any other the table returns an empty draw, which leaves
// showNextAction without a motion or a line.
MippoSays::MippoSays(unsigned level) : units::unit1::KidoraScene(base::make<MippoSaysData>()), _actualLevel(level)
{
    // The same object the base was given, kept under its own type so that the game's layouts and
    // lines can be reached.
    _data = base::cast<MippoSaysData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
}

void MippoSays::onAddedToStage()
{
    loadGame();
}

// Resets the game's counters, builds the scene and starts the welcome, and only then runs the
// base's arrival. The game node stays for the whole game; the welcome and the game screen are
// exchanged inside it, beside the common buttons.
void MippoSays::loadGame()
{
    _data->loadResources(false, false, false, true);
    _actualRound = 1;
    _greenButtonsClicks = 0;
    _action2.clear();

    _gameNode = base::make<velbric::core::NodeGroup>();
    addNode(_gameNode);
    commonData().loadResources();
    _data->atlas_welcome_screen()->loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(common::CommonLayout::MODE_SKIP);
    addNode(_commonLayout);
    setButtonsListener(this);

    showWelcome();
    KidoraScene::onAddedToStage();
}

void MippoSays::showWelcome()
{
    _welcomeScreen = _data->layout_welcome_screen();
    auto& w = *_welcomeScreen;
    // All three start clear, because the script fades each one in at its turn and out when the
    // next begins.
    for (const auto* step : {&w.screen_step_1(), &w.screen_step_2(), &w.screen_step_3()}) {
        (*step)->setAlpha(0);
    }
    _gameNode->addNode(_welcomeScreen);
    _tutorialScript = base::make<common::Script>(this, _commonLayout);
    auto& s = *_tutorialScript;
    s.async().audio(_data->audio_vo_ex6_mippowantstoplay()).fadeIn(w.screen_step_1(), kFade).wait(kStep);
    s.async()
        .fadeOut(w.screen_step_1(), kFade)
        .audio(_data->audio_vo_ex6_toplaywithhim())
        .fadeIn(w.screen_step_2(), kFade)
        .wait(kStep);
    s.async()
        .fadeOut(w.screen_step_2(), kFade)
        .audio(_data->audio_vo_ex6_oraskafried())
        .fadeIn(w.screen_step_3(), kFade)
        .wait(kStep);
    // The script ends in the same call as the skip button, so both ways lead into the game through
    // one method.
    s.async().fadeOut(w.screen_step_3(), kFade).call([this] { prepareGameScreen(); }).wait(0);
    s.play();
}

// Does nothing without a script or once it has finished, so any way out of the welcome may call
// it.
void MippoSays::stopWelcome()
{
    if (_tutorialScript && _tutorialScript->playing()) {
        _tutorialScript->stop();
    }
}

// Loads the game screen and starts the camera while the welcome is still fading out;
// showGameScreen puts the screen in place when the fade ends.
void MippoSays::prepareGameScreen()
{
    // The welcome's end and a skip can ask at nearly the same moment: the screen and the camera
    // start once.
    if (_stage != Stage::Welcome || leaving()) {
        return;
    }
    _stage = Stage::Starting;
    ++_starts;
    stopWelcome();
    _data->atlas_game_screen()->loadResources();
    tween::to(_gameNode, kFade, {.alpha = 0}).onComplete(this, [this] { showGameScreen(); });
    // Makes the first round carry the phrase, whatever the table proposes.
    _isMippoSaysPrev = false;
    _gameScreen = _data->layout_game_screen();
    _gameScreen->webcam()->setVisible(false);
    _gameScreen->preview()->setVisible(false);
    // The scale brings the picture to a width of 1024: a camera width of 640, for example, would
    // give 1.6.
    _camera.showPreview(*_gameScreen->webcam(), 0,
                        {.x = 0,
                         .y = 0,
                         .width = kCameraWidth,
                         .height = kCameraHeight,
                         .scale = 1024.0F / static_cast<float>(kCameraWidth)});
}

void MippoSays::showGameScreen()
{
    _welcomeScreen = nullptr;
    _data->atlas_welcome_screen()->unloadResources();
    _commonLayout->setMode(common::CommonLayout::MODE_BACK_LOCALE_HELP);
    _gameNode->removeNodes(true);
    _gameNode->setAlpha(0);
    tween::to(_gameNode, kScreenFadeIn, {.alpha = 1});
    _gameNode->addNode(_gameScreen);

    auto& g = *_gameScreen;
    g.ciclo_mippo_escuchar()->setVisible(true);
    g.ciclo_mippo_escuchar()->play(-1);
    _data->audio_vo_ex6_becareful()->playDelayed(kBeCareful);
    _data->audio_vo_ex6_onlycopy()->playDelayed(kOnlyCopy);

    // prepareGameScreen hid these two. They become visible but clear, so that the fades after the
    // introduction can bring them up.
    for (velbric::core::Node* node :
         {static_cast<velbric::core::Node*>(g.webcam().get()), static_cast<velbric::core::Node*>(g.preview().get())}) {
        node->setAlpha(0);
        node->setVisible(true);
    }
    _delays.after(kIntroduction, [this] {
        auto& screen = *_gameScreen;
        tween::to(screen.preview(), kShowFade, {.alpha = 1});
        tween::to(screen.ciclo_mippo_escuchar(), kShowFade, {.alpha = 0});
        // The three fades are equally long, so the other two have had their time when this one
        // completes. The stage changes before the first round starts, because onSequenceEvent
        // ignores events outside Rounds.
        tween::to(screen.webcam(), kShowFade, {.alpha = 1}).onComplete(this, [this] {
            _stage = Stage::Rounds;
            showNextAction();
        });
    });
    // loadGame made this call before the game screen, with its popup buttons, was in the scene.
    setButtonsListener(this);
}

// Replaces the motion on show, keeping one motion's atlas loaded at a time. _action names the
// motion whose atlas is loaded, so it may change only after the old atlas has been unloaded.
void MippoSays::showMotion(std::string_view action)
{
    if (_mippoNode) {
        _mippoNode->setVisible(false);
        // Detached before the state is reset, so that the old node can no longer drive
        // onSequenceEvent.
        _mippoNode->setSequenceListener(nullptr);
        // Its last frame goes too: a repaint of the whole stage (the one before the screen
        // leaves) reaches hidden nodes, and this one's atlas is unloaded now.
        _mippoNode->setState(-1);
        if (!_action.empty()) {
            _data->getAtlasById(motionName(_action))->unloadResources();
        }
    }
    _action = std::string(action);
    _data->getAtlasById(motionName(action))->loadResources();
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();  // The atlas is loaded at once: the motion must not jump.
    }
    _mippoNode =
        base::cast<velbric::ui::SequenceNode>(_gameScreen->preview()->container()->getNodeById(motionName(action)));
    _mippoNode->setSequenceListener(this);
    _mippoNode->setVisible(true);
}

// Works on the motion named by _action, so showMotion has to come first. If the start part took 1
// s and a pass 1.25 s, a hold of 4 s would leave 3 s, or 2.4 passes, rounded to 2.
int MippoSays::heldPasses(double seconds) const
{
    // A held motion ends `seconds` after its start part began: the start part and whole passes of
    // the repeated part fill that time.
    const auto sequence = base::cast<velbric::assets::Sequence>(_data->getSequenceById(motionName(_action)));
    const auto& states = sequence->states();
    const auto length = [&](std::int32_t state) {
        double total = 0;
        const auto& s = *states.at(static_cast<std::size_t>(state));
        for (std::size_t i = 0; i < s.animations().size(); ++i) {
            const auto& a = *s.animations().at(i);
            // Both speeds shorten the time: at speeds 2 and 1, ten frames last as long as five.
            total += a.frameCount() * velbric::assets::Animation::FRAME_TIME / (a.speed() * s.speed(i));
        }
        return total;
    };
    const double pass = length(kRepeat);
    // The repeated part plays at least once, even if the start part uses up the whole time. The
    // check on the pass also keeps a length of zero out of the division.
    return pass > 0 ? std::max(1, static_cast<int>(std::lround((seconds - length(kStart)) / pass))) : 1;
}

// Starts a round, or ends the game when all have been played. It is called after the introduction,
// after the pause that follows a round with the phrase, and once the popup has left.
void MippoSays::showNextAction()
{
    shared::stopMedia(shared::media::kAnimators);  // What still waits of the round before goes.
    _delays.cancelAll();
    double leadIn = kLeadIn;
    double hold = 0;
    _numTimes = -1;
    _numTimes2 = -1;
    const ActionsData::Draw draw = _actionsData.getData(_actualLevel, _actualRound, *_data);
    // Rounds 1 to MAX_ROUNDS are played. Whoever gets past the last one has given no wrong answer
    // and fewer than two right ones, and receives one trophy.
    if (_actualRound > MAX_ROUNDS) {
        _stage = Stage::Over;
        _delays.after(kAfterLastRound, [this] { gotoTrophies(1); });
        return;
    }
    base::Ref<velbric::assets::Audio> line;
    std::string_view action;
    if (draw.basicAction) {
        const auto& m = draw.basicAction->motion;
        _numTimes = m.numTimes.value_or(-1);
        hold = m.time.value_or(0);
        line = draw.basicAction->audio;
        action = m.action;
        _action2.clear();
    } else if (draw.combinedAction) {
        const auto& c = *draw.combinedAction;
        // The second motion's time and count are only stored here; its passes are worked out when
        // it is shown, since heldPasses measures the current motion.
        _time2 = 0;
        _numTimes = c.first.numTimes.value_or(-1);
        _numTimes2 = c.second.numTimes.value_or(-1);
        hold = c.first.time.value_or(0);
        _time2 = c.second.time.value_or(0);
        line = c.audio;
        action = c.first.action;
        _action2 = std::string(c.second.action);
    }
    showMotion(action);
    _mippoNode->setState(kReady);

    // Two rounds in a row never go without the phrase. If the table proposed yes, no, no, the
    // rounds would be with, without and with it.
    _isMippoSays = draw.mippoSays || !_isMippoSaysPrev;
    if (_isMippoSays) {
        _data->audio_vo_ex7_mipposays()->play();
        line->playDelayed(kPhraseToLine);
        leadIn = kLeadInWithPhrase;
    } else {
        line->play();
    }
    // A held motion has no count of its own, so its 4 s are turned into passes here, after
    // showMotion has set the motion to measure.
    if (hold > 0) {
        _numTimes = heldPasses(hold);
    }
    _delays.after(leadIn, [this] { _mippoNode->setState(kStart); });
    ++_actualRound;
    _isMippoSaysPrev = _isMippoSays;
}

// Moves a motion on each time one of its parts finishes: start, then the repeated part _numTimes
// times, then the end. For crawling followed by three hops, the crawl's end finds hopping in
// _action2, and with _time2 at 0 the repeated part gets _numTimes2, which is 3. The hop's end
// finds _action2 empty and closes the round.
void MippoSays::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr || !_mippoNode ||
        _stage != Stage::Rounds) {
        return;
    }
    const auto state = event.state()->index();
    if (state == kStart) {
        _mippoNode->setState(kRepeat, _numTimes);
    } else if (state == kRepeat) {
        _mippoNode->setState(kEnd);
    } else if (state == kEnd) {
        if (!_action2.empty()) {
            // Taken out before showMotion, and cleared because a moved-from string has no promised
            // content. An empty _action2 is what tells the next end that no motion follows.
            const std::string second = std::move(_action2);
            _action2.clear();
            showMotion(second);
            _numTimes = _time2 > 0 ? heldPasses(_time2) : _numTimes2;
            _mippoNode->setState(kStart);
        } else if (_isMippoSays) {
            _delays.after(kPauseAfterPhraseRound, [this] { showNextAction(); });
        } else {
            openPopup();
        }
    }
}

// Asks whether the player copied a motion that came without the phrase. Old animators and waits
// are stopped first, since stopping them later would also take the tweens and the timeout started
// here.
void MippoSays::openPopup()
{
    shared::stopMedia(shared::media::kAnimators);
    _delays.cancelAll();
    _stage = Stage::Popup;
    _data->audio_vo_ex8_didyoucopymippo()->play();
    _data->audio_vo_ex8_ididntsaymipposays()->playDelayed(kSecondPopupLine);
    if (_isFirstShowedPopup) {
        _data->audio_vo_ex8_taponredgreen()->playDelayed(kThirdPopupLine);
    }
    _isFirstShowedPopup = false;
    auto& g = *_gameScreen;
    tween::to(g.preview(), kShowFade, {.alpha = 0});
    tween::to(g.webcam(), kShowFade, {.alpha = 0});
    auto& popup = *g.popup();
    popup.setVisible(true);
    // An earlier answer may have turned both buttons off.
    popup.accept()->setTouchable(true);
    popup.cancel()->setTouchable(true);
    g.ciclo_mippo_excitado()->setVisible(true);
    g.ciclo_mippo_excitado()->play(-1);
    g.ciclo_mippo_excitado()->setAlpha(0);
    tween::to(g.ciclo_mippo_excitado(), kShowFade, {.alpha = 1});
    popup.ciclo_pajarito_volando()->play(-1);
    popup.setY(kPopupBelow);
    tween::to(g.popup(), kPopupRise, {.y = 0}).ease(tween::ease::backOut(1));
    // With no answer in time the popup leaves and the game goes on, with nothing added to the
    // score.
    _delays.after(kPopupTimeout, [this] { closePopup(); });
}

// Serves both the timeout and the first right answer. The next round waits for the popup to finish
// leaving.
void MippoSays::closePopup()
{
    shared::stopMedia(shared::media::kAnimators);  // Also the popup's timer and a line still waiting to start.
    _delays.cancelAll();
    tween::to(_gameScreen->popup(), kPopupLeave, {.y = kPopupAbove})
        .ease(tween::ease::backIn(1))
        .onComplete(this, [this] {
            auto& g = *_gameScreen;
            tween::to(g.preview(), kShowFade, {.alpha = 1});
            tween::to(g.webcam(), kShowFade, {.alpha = 1});
            g.popup()->setVisible(false);
            g.ciclo_mippo_excitado()->stop();
            tween::to(g.ciclo_mippo_excitado(), kShowFade, {.alpha = 0});
            // Has to precede the new round, whose motion moves on only in this stage.
            _stage = Stage::Rounds;
            showNextAction();
        });
}

// Scores an answer: the second right one ends the game with two trophies, and a wrong one ends it
// at once with one trophy if a right answer came before, otherwise with none. The buttons go off
// first, so that one popup cannot be answered twice.
void MippoSays::answer(bool correct)
{
    auto& popup = *_gameScreen->popup();
    popup.accept()->setTouchable(false);
    popup.cancel()->setTouchable(false);
    if (correct) {
        ++_greenButtonsClicks;
        if (_greenButtonsClicks >= 2) {
            gotoTrophies(2);
        } else {
            closePopup();
        }
    } else {
        gotoTrophies(_greenButtonsClicks == 1 ? 1 : 0);
    }
}

void MippoSays::gotoTrophies(int trophies)
{
    // Once the scene is leaving, a later call must not change the result or open a second scene.
    if (leaving()) {
        return;
    }
    _stage = Stage::Over;
    _trophies = trophies;
    tween::killAll(true);  // Brought to their ends; what they start goes with the rest.
    // Comes after the tweens are completed, because their completion calls can add new waits.
    _delays.cancelAll();
    shared::stopMedia(shared::media::kAnimators | shared::media::kSounds);
    openOrMenu("trophies", [trophies] { return base::make<TrophySceneMippoSays>(trophies); });
}

void MippoSays::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = dynamic_cast<velbric::ui::Button*>(event.target());
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _commonLayout->back().get()) {
        stopWelcome();
        // No further button may act during the fade, which ends in a change of scene.
        setTouchable(false);
        tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] {
            openOrMenu("activity", [] { return base::make<Activity>(); });
        });
    } else if (button == _commonLayout->help().get()) {
        stopWelcome();
        _data->reloadLocale(gameLocale());
        shared::stopMedia(shared::media::kVoices);
        _data->audio_vo_ex1_watchhowmippomoves()->play();
        _data->audio_vo_ex1_thenyoudoit()->playDelayed(kHelpSecondLine);
    } else if (button->tag() == commonData().tag_common_skip()) {
        button->setTouchable(false);
        // Stopped before prepareGameScreen, whose own fade would otherwise be stopped along with
        // the rest and never bring up the game screen.
        shared::stopMedia(shared::media::kVoices | shared::media::kAnimations | shared::media::kAnimators);
        prepareGameScreen();
    } else if (button == _commonLayout->locale_top_center().get()) {
        shared::switchLanguage(shared::otherLocale(gameLocale()), *_data);
        _commonLayout->setMode(common::CommonLayout::MODE_BACK_LOCALE_HELP);
        _data->audio_vo_ex3_language()->play();
    } else if (_stage == Stage::Popup && button->tag() == MippoSaysData::TAG_CORRECT) {
        answer(true);
    } else if (_stage == Stage::Popup && button->tag() == MippoSaysData::TAG_INCORRECT) {
        answer(false);
    }
}

// Ends what could still call into the scene and gives up the camera; without a preview there is
// nothing to dispose of.
void MippoSays::beforeLeaving()
{
    _delays.cancelAll();
    stopWelcome();
    if (auto* webcam = _camera.preview()) {
        webcam->dispose();
    }
}

// The waits go first, because their calls use the nodes released below; the base is disposed of
// last.
void MippoSays::onDispose()
{
    _delays.cancelAll();
    _mippoNode = nullptr;
    _welcomeScreen = nullptr;
    _gameScreen = nullptr;
    _tutorialScript = nullptr;
    _commonLayout = nullptr;
    _gameNode = nullptr;
    _data = nullptr;
    KidoraScene::onDispose();
}

}  // namespace units::unit1::activity::mipposays
