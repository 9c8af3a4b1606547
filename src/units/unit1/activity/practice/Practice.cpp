/*
 * Runs a movement practice: a scripted welcome, then motions drawn at random over the camera
 * picture, then a drawn ending and the return to the activity selector. `_stage` steps from
 * Welcome through Starting and Motions to Closing, and the handlers test it so that late touches,
 * sounds and sequence events are ignored. Each motion's end event removes its node and calls for
 * the next, so the container's shrinking node count decides when to close. Timed steps go through
 * `_delays`, which is cancelled on start, on leaving and on disposal. Narration turns and unused
 * endings live in the run's memory and outlast the scene.
 */
#include "units/unit1/activity/practice/Practice.h"

#include <algorithm>
#include <vector>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/Language.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/unit1/activity/Activity.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Game.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit1::activity::practice {

namespace {

using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::math::MathUtil;

constexpr double kMusicVolume = 0.2;
constexpr double kFade = 0.5;
constexpr double kStepFade = 0.5;
constexpr double kLongStep1 = 2;
constexpr double kLongStep2 = 4;
constexpr double kLongStep3 = 4;
constexpr double kBetweenSteps = 1;
constexpr double kGoFadeIn = 0.5;
constexpr double kGoBlinkFirst = 1;
/// Out in 0.2 s and back in 0.2 s, then `kGoBlinkRest` s still, until the practice starts.
constexpr shared::common::FadeBlink kGoBlink{.leg = 0.2, .legs = 2};
constexpr double kGoBlinkRest = 1;
constexpr double kHandGlide = 1;
constexpr double kStartWait = 1;
constexpr double kActivityFadeOut = 0.5;
constexpr double kActivityFadeIn = 0.3;
constexpr double kNextMotionWait = 1;
constexpr double kEndingFade = 0.4;
constexpr double kEndingStays = 3;
constexpr double kBackFade = 0.3;
constexpr double kHelpSecondLine = 2;

// The state indices the practice drives every motion node by: the start, loop and end parts.
constexpr std::int32_t kStart = 2;
constexpr std::int32_t kLoop = 0;
constexpr std::int32_t kEnd = 1;

/// The thirteen motions in the order of the activity's tables.
constexpr std::array<std::string_view, 13> kMotions{"catching", "clapping", "climbing", "crawling", "dancing",
                                                    "hopping",  "kicking",  "marching", "running",  "swimming",
                                                    "tossing",  "walking",  "waving"};

/// What the practice keeps for the whole run: the long welcome still to come, each motion's turn
/// of narrator lines (-1 before its first) and the endings not shown yet.
struct PracticeMemory {
    // Cleared in `startPractice`, not when the welcome plays, so a child who leaves during the
    // long welcome gets it again.
    bool isFirstTutorial = true;
    // Once drawn, a turn is 0, 3 or 6: the place of its narrator line in the list that
    // `narrationList` returns.
    std::array<int, kMotions.size()> narration{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::string> exitAnimations{"0", "1", "2"};
};

// Returns a reference into the run's memory, so writes through it are still there on the next
// visit.
PracticeMemory& memory()
{
    return shared::RunMemory::of(1).get<PracticeMemory>();
}

/// A motion's nine narration lines: three turns of a narrator line followed by the motion's word
/// in English and in Spanish, as indices of the activity's audio table.
std::array<std::int32_t, 9> narrationList(int m)
{
    using D = ActivityData;
    // The table must hold four word recordings for each motion, in the order of `kMotions`. For
    // "climbing" `m` is 2, so its words start 8 entries after the first. The B and C narrator
    // lines advance by two entries a motion, the first narrator line by one.
    const std::int32_t word = D::AUDIO_CVO_EX2_CATCH + 4 * m;  // verb, verb in Spanish, -ing, -ing in Spanish
    return {D::AUDIO_VO_EX2_MIPPOISCATCHING + m,  word + 2, word + 3,
            D::AUDIO_VO_EX2_USETOCATCH_B + 2 * m, word,     word + 1,
            D::AUDIO_VO_EX2_USETOCATCH_C + 2 * m, word,     word + 1};
}

// Falls back to "en" when there is no game instance.
std::string gameLocale()
{
    auto* game = velbric::core::Game::instance();
    return game != nullptr ? game->locale() : "en";
}

}  // namespace

void Practice::resetRun()
{
    memory() = PracticeMemory{};
}

// Returns -1 for a tag outside the table, which `playAudioMotion` takes as having nothing to say.
int Practice::motionPosition(const std::string& tag)
{
    const auto at = std::find(kMotions.begin(), kMotions.end(), tag);
    return at == kMotions.end() ? -1 : static_cast<int>(at - kMotions.begin());
}

Practice::Practice() : units::unit1::KidoraScene(base::make<ActivityData>())
{
    // The typed view of the same data object that the base class holds, not a second copy.
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
}

void Practice::onAddedToStage()
{
    _isFirstAnimation = true;
    _data->loadResources(false, false, false, true);

    _activity = base::make<velbric::core::NodeGroup>();
    addNode(_activity);
    commonData().loadResources();
    _data->atlas_welcome_screen()->loadResources();
    // Stays loaded for the whole scene, since the welcome and the waving motion both need it. That
    // is why `showNextMotion` leaves waving out of its loading and unloading.
    _data->atlas_waving()->loadResources();
    _data->atlas_buttons()->loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(common::CommonLayout::MODE_SKIP);
    addNode(_commonLayout);

    auto music = _data->audio_music_activity();
    music->stop();
    music->play(-1);
    music->setVolume(kMusicVolume);

    _welcome = _data->layout_welcome_screen();
    _activity->addNode(_welcome);
    // The script is built on the common layout, and the welcome methods below read `_welcome` and
    // `_tutorialScript`, so all of them must be set by this point. The welcome methods queue the
    // steps and `play` then runs them.
    _tutorialScript = base::make<common::Script>(this, _commonLayout);
    if (memory().isFirstTutorial) {
        longWelcome();
    } else {
        shortWelcome(*_tutorialScript);
    }
    _tutorialScript->play();

    setButtonsListener(this);
    KidoraScene::onAddedToStage();
}

void Practice::longWelcome()
{
    auto& w = *_welcome;
    auto& s = *_tutorialScript;
    s.async().audio(_data->audio_vo_ex1_mippowantstoplay()).fadeIn(w.screen_step_1(), kStepFade).wait(kLongStep1);
    s.async()
        .fadeOut(w.screen_step_1(), kStepFade)
        .audio(_data->audio_vo_ex1_toplaywithhim())
        .fadeIn(w.screen_step_2(), kStepFade)
        .wait(kLongStep2);
    s.async()
        .fadeOut(w.screen_step_2(), kStepFade)
        .audio(_data->audio_vo_ex1_oraskafried())
        .fadeIn(w.screen_step_3(), kStepFade)
        .wait(kLongStep3);
    // The long welcome is three extra steps in front of the short one, queued on the same script.
    shortWelcome(s);
}

// Queues step 4 of the welcome: Mippo's waving, the child's avatar waving, then the go button. It
// fades out step 3 even when it runs alone and step 3 was not faded in.
void Practice::shortWelcome(common::Script& s)
{
    auto& w = *_welcome;
    auto& step4 = *w.screen_step_4();
    s.async()
        .fadeOut(w.screen_step_3(), kStepFade)
        .call([this] { _welcome->screen_step_4()->preview()->mippo_hand_waving()->play(-1); })
        .fadeIn(w.screen_step_4(), kStepFade)
        .audio(_data->audio_vo_ex1_watchhowmippomoves())
        .wait();
    s.wait(kBetweenSteps);
    s.async()
        .call([this] { _welcome->screen_step_4()->avatar_hand_waving()->play(-1); })
        .fadeIn(step4.avatar_hand_waving(), kStepFade)
        .audio(_data->audio_vo_ex1_thenyoudoit())
        .wait();
    s.wait(kBetweenSteps);
    s.async()
        .call([this] { showGoButton(); })
        .handInvisible()
        .audio(_data->audio_vo_ex1_tapthisbuttonwhenready())
        .wait();
}

void Practice::showGoButton()
{
    auto& go = *_welcome->screen_step_4()->button_go();
    // Transparent before it becomes visible, so the button fades in without a flash. The fade
    // takes 0.5 s and the first blink comes after 1 s, so the two do not fight over the alpha.
    go.setAlpha(0);
    go.setVisible(true);
    tween::to(&go, kGoFadeIn, {.alpha = 1});
    _goBlinking = true;
    _delays.after(kGoBlinkFirst, [this] { blinkGo(); });
    // The handle is kept so that a tap on go or skip can cancel the automatic start.
    _goTimeout = _delays.after(kGoTimeout, [this] { showTheWay(); });
}

// Reschedules itself: two legs of 0.2 s and a rest of 1 s make a cycle of 1.4 s. Clearing
// `_goBlinking` ends the chain, both here and when a blink completes.
void Practice::blinkGo()
{
    if (!_goBlinking || !_welcome) {
        return;
    }
    kGoBlink.play(*_welcome->screen_step_4()->button_go()).onComplete(this, [this] {
        if (_goBlinking) {
            _delays.after(kGoBlinkRest, [this] { blinkGo(); });
        }
    });
}

// Runs when the child has not started in time: the hand glides to the go button and the practice
// starts by itself. Touches are off meanwhile, and `startPractice` turns them on again.
void Practice::showTheWay()
{
    if (_stage != Stage::Welcome) {
        return;
    }
    setTouchable(false);
    auto go = _welcome->screen_step_4()->button_go();
    // Drops the steps of the welcome, so the hand's steps start from an empty script.
    _tutorialScript->reset();
    _tutorialScript->handPosition(700, 720)
        .handVisible()
        .async()
        .audio(_data->audio_vo_ex1_letmedoit())
        .handTarget(go, kHandGlide, true)
        .wait(kHandGlide)
        .call([this] { startPractice(); });
    _tutorialScript->play();
}

void Practice::startPractice()
{
    // The go button, the skip button and the hand can all ask at nearly the same moment: the
    // screen and the camera start once.
    if (_stage != Stage::Welcome || leaving()) {
        return;
    }
    _stage = Stage::Starting;
    ++_starts;
    memory().isFirstTutorial = false;
    setTouchable(true);
    _goBlinking = false;
    if (auto& go = _welcome->screen_step_4()->button_go()) {
        // A fade or blink may be halfway; without this the button could stay half transparent or
        // go on changing.
        tween::killTweensOf(go.get());
        go->setAlpha(1);
    }
    _delays.cancel(_goTimeout);
    shared::stopMedia(shared::media::kVoices | shared::media::kAnimations | shared::media::kAnimators);
    // Must come before the next delay is added, or it would cancel that one too. With it, the
    // practice screen appears 1 s of waiting plus 0.5 s of fading after the start.
    _delays.cancelAll();
    _delays.after(kStartWait, [this] {
        tween::to(_activity, kActivityFadeOut, {.alpha = 0}).onComplete(this, [this] { showExplorationScreen(); });
    });

    _exploration = _data->layout_exploration_screen();
    // Asked for while the welcome still shows, so the camera has the wait and the fade to come up.
    // The scale makes the picture 1024 wide.
    _camera.showPreview(*_exploration->webcam(), 0,
                        {.x = 0,
                         .y = 0,
                         .width = kCameraWidth,
                         .height = kCameraHeight,
                         .scale = 1024.0F / static_cast<float>(kCameraWidth)});
    _exploration->setTouchListener(static_cast<velbric::core::Node*>(this));
}

void Practice::showExplorationScreen()
{
    // Set before the first motion, because the sequence, audio and touch handlers ignore events in
    // other stages.
    _stage = Stage::Motions;
    _welcome->removeFromParent(true);
    _welcome = nullptr;
    _data->atlas_welcome_screen()->unloadResources();
    _commonLayout->setMode(common::CommonLayout::MODE_BACK_LOCALE_HELP);

    _activity->removeNodes(true);
    _activity->setAlpha(0);
    tween::to(_activity, kActivityFadeIn, {.alpha = 1});
    _activity->addNode(_exploration);
    _data->atlas_exit_animations()->loadResources();
    _exitAnimations = _data->layout_exit_animations();
    // Added after the exploration screen, so the endings lie above it. `closePractice` takes its
    // ending from here, so this must precede `showNextMotion`.
    _activity->addNode(_exitAnimations);
    showNextMotion();
}

void Practice::showNextMotion()
{
    auto& container = *_exploration->preview()->container();
    const int count = container.nodeCount();
    // Each finished motion takes one node out, so the count falls by one and meets this value
    // exactly.
    if (count == kNodesLeftAtClose) {
        closePractice();
        return;
    }
    // Both bounds can be drawn. The first draw leaves out the container's last node: with ten
    // nodes it picks 0 to 8, and the next draw, with nine left, picks 0 to 8 as well, now
    // including the last.
    const int position = MathUtil::random(0, _isFirstAnimation ? count - 2 : count - 1);
    _isFirstAnimation = false;
    // Keeps at most one motion's atlas loaded beside waving's. The previous node has left the
    // container by now, so its pictures are no longer needed.
    if (!_lastAction.empty() && _lastAction != ActivityData::TAG_WAVING) {
        _data->getAtlasById(_lastAction)->unloadResources();
    }
    auto node = base::cast<velbric::ui::SequenceNode>(base::Ref<velbric::core::Node>(&container.getNodeAt(position)));
    const std::string tag = node->tag();
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();  // The atlas is loaded at once: the motion must not jump.
    }
    if (tag != ActivityData::TAG_WAVING) {
        _data->getAtlasById(tag)->loadResources();
    }
    playAudioMotion(tag);
    _lastAction = tag;

    _motion = node;
    node->setVisible(true);
    node->setSequenceListener(this);
    node->setState(kStart);
    // The looping part has no end of its own; this switch to the end part is what moves the
    // practice on. The lambda's own reference keeps the node alive until then.
    _delays.after(kMotionSeconds, [node] { node->setState(kEnd); });
}

// Moves a motion through its parts: the finished start part leads to the endless loop, and the
// finished end part, after a pause, to the next motion.
void Practice::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || !_motion || event.state() == nullptr ||
        _stage != Stage::Motions) {
        return;
    }
    const auto state = event.state()->index();
    if (state == kStart) {
        _motion->setState(kLoop, -1);
    } else if (state == kEnd) {
        auto done = _motion;
        _delays.after(kNextMotionWait, [this, done] {
            // The listener goes before the node is removed, so a late event from it cannot reach
            // the scene. The removal must precede `showNextMotion`, which counts and draws from
            // the nodes left.
            done->setSequenceListener(nullptr);
            done->removeFromParent(false);
            showNextMotion();
        });
    }
}

void Practice::playAudioMotion(const std::string& tag)
{
    // A tap while a voice is speaking neither cuts it nor uses up a turn.
    if (AudioManager::playing(AudioType::VOICE)) {
        return;
    }
    const std::string locale = gameLocale();
    _data->reloadLocale(locale);
    const int m = motionPosition(tag);
    if (m < 0) {
        return;
    }
    int& index = memory().narration.at(static_cast<std::size_t>(m));
    if (index == -1) {
        // The first turn is drawn from 0, 3 and 6; later ones follow in a circle, so after 6 comes
        // 0.
        index = 3 * MathUtil::random(0, 2);
    }
    const auto list = narrationList(m);
    const auto at = static_cast<std::size_t>(index);
    // The word is in the language the child is not using: Spanish for "en", English otherwise. For
    // turn 3 in English the narrator line is entry 3 and the word entry 5, the Spanish verb. The
    // largest index is 6 + 2 = 8, the last of the nine.
    _onAudioFinish = base::cast<velbric::assets::Audio>(_data->getAudio(list.at(locale == "en" ? at + 2 : at + 1)));
    _narratorLine = base::cast<velbric::assets::Audio>(_data->getAudio(list.at(at)));
    _narratorLine->setListener(this);
    _narratorLine->play();
    index += 3;
    if (index > 6) {
        index = 0;
    }
}

void Practice::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Only a narrator line that ends by itself brings the friend's word; one cut says STOP.
    if (event.type() == velbric::assets::AudioEvent::FINISH && event.audio() == _narratorLine.get() && _onAudioFinish &&
        _stage == Stage::Motions) {
        _narratorLine = nullptr;
        // Moved out of the field, so the word plays once for each narrator line.
        auto word = std::move(_onAudioFinish);
        word->play();
    }
}

// A touch asks for the current motion's next narration turn, not a repeat of the last line.
void Practice::onTouchEvent(velbric::core::TouchEvent& event)
{
    const auto* touch = event.getTouch(velbric::core::Touch::BEGAN);
    if (touch != nullptr && _stage == Stage::Motions && !_lastAction.empty()) {
        playAudioMotion(_lastAction);
    }
}

void Practice::closePractice()
{
    _stage = Stage::Closing;
    auto& pool = memory().exitAnimations;
    if (pool.empty()) {
        pool = {"0", "1", "2"};
    }
    const auto drawn = static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(pool.size()) - 1));
    const int position = std::stoi(pool.at(drawn));
    // An ending does not come back until all three have been shown; the empty pool is then
    // refilled. With "0" and "2" left, drawing place 1 shows ending 2 and leaves "0".
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));

    auto ending =
        base::cast<velbric::core::NodeGroup>(base::Ref<velbric::core::Node>(&_exitAnimations->getNodeAt(position)));
    for (const auto& picture : ending->getNodesByClass<velbric::ui::AnimationNode>()) {
        static_cast<velbric::ui::AnimationNode&>(*picture).play(-1);
    }
    ending->setAlpha(0);
    // The ending fades in for 0.4 s, stays 3 s and fades out for 0.4 s, and only then does the
    // scene leave.
    tween::to(ending, kEndingFade, {.alpha = 1}).onComplete(this, [this, ending] {
        tween::to(ending, kEndingFade, {.alpha = 0}).delay(kEndingStays).onComplete(this, [this] { leave(); });
    });
    tween::to(_exploration, kEndingFade, {.alpha = 0});
    _commonLayout->setMode(common::CommonLayout::MODE_BACK);

    _data->reloadLocale(gameLocale());
    switch (MathUtil::random(1, 3)) {
        case 1:
            _data->audio_vo_ex5_whewgoodjob()->play();
            break;
        case 2:
            _data->audio_vo_ex5_yaywhatshouldwedonext()->play();
            break;
        default:
            _data->audio_vo_ex5_fantasticyoucanreallymove()->play();
            break;
    }
}

void Practice::leave()
{
    openOrMenu("activity", [] { return base::make<Activity>(); });
}

// Stops what could still act on the scene while it goes: delays, blinking, camera picture and
// script. A preview is asked for only in `startPractice`, so there may be none yet.
void Practice::beforeLeaving()
{
    _delays.cancelAll();
    _goBlinking = false;
    if (auto* webcam = _camera.preview()) {
        webcam->dispose();
    }
    if (_tutorialScript) {
        _tutorialScript->stop();
    }
}

void Practice::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = dynamic_cast<velbric::ui::Button*>(event.target());
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _commonLayout->back().get()) {
        if (_tutorialScript) {
            _tutorialScript->stop();
        }
        // Blocks further taps during the fade, so the leaving is not asked for twice.
        setTouchable(false);
        tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] { leave(); });
    } else if (button == _commonLayout->locale_top_center().get()) {
        shared::switchLanguage(shared::otherLocale(gameLocale()), *_data);
        _commonLayout->setMode(common::CommonLayout::MODE_BACK_LOCALE_HELP);
        _data->audio_vo_ex3_language()->play();
    } else if (button == _commonLayout->help().get()) {
        if (_tutorialScript) {
            _tutorialScript->stop();
        }
        _data->reloadLocale(gameLocale());
        // Also cuts a narrator line. A cut line does not report FINISH, so its second word does
        // not sound over the help lines.
        shared::stopMedia(shared::media::kVoices);
        _data->audio_vo_ex1_watchhowmippomoves()->play();
        _data->audio_vo_ex1_thenyoudoit()->playDelayed(kHelpSecondLine);
    } else if (button->tag() == ActivityData::TAG_BUTTON_GO || button->tag() == commonData().tag_common_skip()) {
        _delays.cancel(_goTimeout);
        button->setTouchable(false);
        startPractice();
    }
}

void Practice::onDispose()
{
    // Pending delays hold `this` and motion nodes, so they are cancelled before the references are
    // dropped.
    _delays.cancelAll();
    _motion = nullptr;
    _onAudioFinish = nullptr;
    _narratorLine = nullptr;
    _welcome = nullptr;
    _exploration = nullptr;
    _exitAnimations = nullptr;
    _tutorialScript = nullptr;
    _commonLayout = nullptr;
    _activity = nullptr;
    _data = nullptr;
    KidoraScene::onDispose();
}

}  // namespace units::unit1::activity::practice
