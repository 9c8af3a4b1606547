/*
 * Runs the sticker scene as a chain of film sections, timed delays and touches. Once loaded, the
 * scene builds its nodes and goes to the tutorial or straight to free play. A tapped sticker saves
 * both friends' keys and its tag, plays its line and then the film; the end of the entrance starts
 * the waiting loop, and a tap on the glow during that loop plays the answer and clears the film.
 * The delays move only through update(), and _modoTutorial decides whether the script or the
 * film's events drive the knock and the buttons.
 */
#include "units/unit5/activity/Activity.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit5::activity {

using common::CommonLayout;
using velbric::assets::Audio;
using velbric::assets::VideoTexture;
using velbric::core::Node;

namespace {

constexpr double kKnockAfter = 1;  // the entrance over, the friend knocks a second later
/// The door's glow rises and falls twice, 0.5 s each way.
constexpr units::shared::common::FadeBlink kGlowPulse{
    .leg = 0.5, .legs = 4, .from = 0, .to = 1, .ease = tween::ease::linear};
// The fade starts 1 s before the answer section ends and takes 0.5 s, so the film is cleared about
// half a second before its last frame. Keep the fade shorter than this lead, or the section ends
// while still visible.
constexpr double kAnswerFadeBeforeEnd = 1;
constexpr double kAnswerFade = 0.5;
// These must equal section names inside the films. The first is where showVideo() starts, the
// second loops until the door is answered, and the third is a suffix to the right friend's key, as
// in "drakko_resolucion_idle_final".
constexpr const char* kEntrance = "entrada";
constexpr const char* kWaiting = "idle_inicial_large";
constexpr const char* kAnswer = "_resolucion_idle_final";

// The tutorial's beats, seconds.
constexpr double kTutorialStart = 2;
constexpr double kBeforeFilm = 0.5;
constexpr double kBeforeCongratulations = 3;
constexpr double kKnockBlock = 2;
constexpr double kHandGlide = 0.8;
constexpr double kHandShort = 0.6;
constexpr double kHandFade = 0.4;
constexpr double kHandRest = 0.5;
constexpr double kBeforeComing = 0.5;
constexpr double kBeforeAnswerLine = 1.5;
constexpr double kFilmFade = 0.5;
constexpr double kBeforeStickers = 1;
constexpr double kArrowHold = 1.1;
constexpr float kArrowNudge = 20;
constexpr double kBeforeFriends = 3;
constexpr double kFriendsBlock = 1.6;
constexpr double kFriendsPause = 0.6;
constexpr double kLeftBlock = 1;
constexpr double kBeforeYourTurn = 0.4;
constexpr int kDoorX = 790;
constexpr int kDoorY = 250;
constexpr int kStickerY = 700;
constexpr double kHandTurned = 140;
constexpr double kHandUpright = 60;
constexpr double kSkipGlide = 0.5;

// Returns a reference, so a write through it outlasts the scene; both tutorial accessors must use
// the same key and the same slot, 1.
shared::game::RunRecord& runRecord()
{
    return shared::game::RunRecord::of(5, "stickers");
}

}  // namespace

bool Activity::viewTutorial()
{
    return runRecord().tutorialShown[1];
}

void Activity::setViewTutorial(bool seen)
{
    runRecord().tutorialShown[1] = seen;
}

Activity::Activity() : units::unit5::KidoraScene(base::make<ActivityData>())
{
    // A typed handle on the data created for the base constructor above, so that the bindings are
    // reached without a cast at each use.
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setTouchable(false);                                         // until the screen has faded in
    loadBehind(nullptr, {.dotsFade = false, .kitFirst = true});  // The arrival fade waits for the data.
}

bool Activity::ready() const
{
    const auto* host = kidora::Kidora::instance();
    // A missing host counts as not loading, so the scene can become ready without one.
    return _built && touchable() && !fading() && (host == nullptr || !host->loading());
}

void Activity::onLoaded()
{
    // The scene must be built first, because both branches use the dock, the script and the common
    // layout. The flag is set before the first step starts, so a tutorial that is skipped or left
    // halfway still counts as seen.
    buildScene();
    if (!viewTutorial()) {
        setViewTutorial(true);
        setTutorial(TUTORIAL_1);
    } else {
        startGame();
    }
}

void Activity::onDispose()
{
    // Delays go first because their callbacks capture this scene and use the nodes released below.
    // The script and the film are tested since disposal can come before buildScene() has made
    // them.
    _delays.cancelAll();
    if (_tutorialScript) {
        _tutorialScript->dispose();
        _tutorialScript = nullptr;
    }
    if (_film) {
        _film->stop();
    }
    _dock = nullptr;
    units::unit5::KidoraScene::onDispose();
}

void Activity::buildScene()
{
    // Nodes are added from back to front: the door, the film that covers it, the glow, the dock
    // and last the common layout with the hand and buttons.
    _door = base::make<velbric::ui::AnimationNode>(_data->animation_puerta());
    _door->setY(kStageY);
    _door->setTouchable(false);
    addNode(_door);
    _film = base::make<shared::Film>();
    _film->setY(kStageY);
    _film->setTouchable(false);
    // Registered once on the layer and not on a single film, so it serves whichever film is
    // playing when its entrance ends.
    _film->onSectionEnd(kEntrance, [this](VideoTexture&) { entranceEnded(); });
    addNode(_film);
    _glow = _data->layout_glow_puerta();
    _glow->setAlpha(0);
    addNode(_glow);
    auto dock = _data->layout_dock();
    dock->setTouchable(false);
    _dock = std::make_unique<FriendDock>(*this, dock);
    addNode(dock);
    _dock->buildStrip();
    _commonLayout = commonData().layout_all();
    addNode(_commonLayout);
    setButtonsListener(this);
    _tutorialScript = base::make<common::Script>(this, _commonLayout);
    // Set last, since onActionEvent() drops buttons until then and reads the dock without a null
    // test.
    _built = true;
}

void Activity::update(double seconds)
{
    _delays.advance(seconds);
    // The dock does not exist before buildScene() or after onDispose().
    if (_dock) {
        _dock->update(seconds);
    }
}

void Activity::stopHelp()
{
    _data->audio_vo_ea_help01()->stop();
}

std::string Activity::currentSection() const
{
    auto* film = _film ? _film->current() : nullptr;
    // The tests run from left to right, so the section is not read without a film. A stopped film
    // gives an empty name, which keeps the door from being answered.
    if (film == nullptr || !film->section() || !film->playing()) {
        return {};
    }
    return film->section()->name();
}

// Touches.

bool Activity::acceptTouch(const velbric::core::TouchEvent& event)
{
    // Only the start of a touch is limited. Moves and ends pass, otherwise the release of a held
    // arrow could be lost.
    if (!event.touch().isBegan()) {
        return true;
    }
    // Game time is in seconds and the gap in milliseconds. After a start accepted at 1200, one at
    // 1600 is dropped (400 < 500) and leaves the mark alone, so one at 1700 is accepted.
    const double now = game() != nullptr ? game()->time() * 1000 : 0;
    if (now - _touchTime < kTouchGap) {
        return false;
    }
    _touchTime = now;
    return true;
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    // acceptTouch() stands last because it records the time: an event without a node must not use
    // up the gap.
    if (node == nullptr || !_dock || !acceptTouch(event)) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (node == _glow.get()) {
        // The glow answers only while the waiting section plays, so taps during the entrance or
        // the answer itself do nothing.
        if (touch.isBegan() && currentSection() == kWaiting) {
            answerDoor();
        }
    } else if (_dock->isSlideIcon(*node)) {
        if (touch.isBegan()) {
            _dock->pickFromSlide(*node);
        }
    } else if (_dock->isArrow(*node)) {
        if (touch.isBegan()) {
            stopHelp();
            _dock->holdArrow(node);
        } else if (touch.isEnded()) {
            _dock->holdArrow(nullptr);
        }
    } else if (_dock->isWindow(*node)) {
        if (Node* sticker = _dock->stripTouch(touch)) {
            tapSticker(*sticker);
        }
    }
}

// A sticker, the left friend's entrance and the door.

void Activity::tapSticker(Node& sticker)
{
    _block = true;
    // The choice is copied at the tap, so picking other friends later does not change who answers
    // this film. With the left key "mq" and the tag "celebrate", the line is "mvo_celebrate", the
    // film "mq_celebrate" and the answer "cvo_celebrate".
    _videoLeft = FriendDock::videoKey(_dock->left());
    _videoRight = FriendDock::videoKey(_dock->right());
    _audioSelect = sticker.tag();
    setTouchable(false);
    clearVideo();
    // Must follow clearVideo(), which sets MODE_HOME_HELP in free play. The mode lasts while the
    // line plays, as showVideo() clears again.
    _commonLayout->setMode(CommonLayout::MODE_HOME);
    auto line = base::cast<Audio>(_data->getAudioById("mvo_" + _audioSelect));
    line->play();
    _delays.after(line->duration(), this, [this] {
        setTouchable(true);
        showVideo(_videoLeft + "_" + _audioSelect);
    });
}

void Activity::showVideo(const std::string& id)
{
    clearVideo();
    // Both the lookup and the start are inside the try, so an exception from either ends in
    // videoFailed().
    try {
        auto film = base::cast<VideoTexture>(_data->getVideoTextureById(id));
        playSection(kEntrance, *film);
    } catch (const std::exception& e) {
        videoFailed(id + " - " + e.what());
    }
}

void Activity::videoFailed(const std::string& what)
{
    // A film that cannot play must not leave the stickers blocked for the rest of the visit.
    base::log::warning("Activity.showVideo(): film not shown - " + what);
    _film->stop();
    _block = false;
    setTouchable(true);
    if (!_modoTutorial) {
        _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    }
}

void Activity::playSection(const std::string& section, VideoTexture& video, int loops)
{
    _film->play(video, section, loops);
    // An earlier fade may have left the layer at alpha 0.
    _film->setAlpha(1);
}

void Activity::clearVideo()
{
    // A fade still running would go on lowering the alpha that is reset below. The film is stopped
    // before the alpha returns to 1, so that a faded film does not show again.
    tween::killTweensOf(_film.get());
    _film->stop();
    _film->setAlpha(1);
    stopGlow();
    if (!_modoTutorial) {
        _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    }
}

void Activity::entranceEnded()
{
    auto* film = _film->current();
    if (film == nullptr) {
        return;
    }
    // In the tutorial the script plays the knock and the glow itself. In free play touches stay
    // off for the second before the knock, so the door cannot be tapped before it glows.
    if (!_modoTutorial) {
        setTouchable(false);
        _delays.after(kKnockAfter, this, [this] {
            setTouchable(true);
            playGlow();
            _data->audio_sfx_doorknock()->play();
        });
    }
    // The same film goes on with its waiting section, looping for ever until another section or a
    // stop replaces it.
    playSection(kWaiting, *film, -1);
    if (game() != nullptr) {
        game()->skipNextFrame();
    }
}

// Needs a film in the layer, which the caller's check of the waiting section ensures. For a 6 s
// section the line starts at 2.5 s, the fade at 5 s and the clearing at 5.5 s.
void Activity::answerDoor()
{
    stopHelp();
    _dock->hideSlides();
    const std::string section = _videoRight + kAnswer;
    showVideoRight(section);
    auto* film = _film->current();
    // Stays 0 if no section has that name; the max() calls then bring both delays to 0. A 3 s
    // section likewise gives 3 - 3.5 = -0.5, so its line starts at once.
    double length = 0;
    for (const auto& s : film->sections()) {
        if (s->name() == section) {
            length = s->duration();
        }
    }
    const std::string answer = "cvo_" + _audioSelect;
    _delays.after(std::max(0.0, length - kAnswerLineBeforeEnd), _film.get(),
                  [this, answer] { base::cast<Audio>(_data->getAudioById(answer))->play(); });
    _delays.after(std::max(0.0, length - kAnswerFadeBeforeEnd), _film.get(), [this] {
        tween::to(_film, kAnswerFade, {.alpha = 0}).ease(tween::ease::linear).onComplete(_film.get(), [this] {
            clearVideo();
            // The block set in tapSticker() ends here, after the fade, or in videoFailed().
            _block = false;
        });
    });
}

void Activity::showVideoRight(const std::string& section)
{
    // Repeated here because the tutorial calls this method directly, without answerDoor().
    _dock->hideSlides();
    stopGlow();
    if (auto* film = _film->current()) {
        playSection(section, *film);
    }
    if (game() != nullptr) {
        game()->skipNextFrame();
    }
}

void Activity::playGlow()
{
    // A pulse still running would fight the new one over the same alpha.
    tween::killTweensOf(_glow.get());
    kGlowPulse.play(*_glow);
}

void Activity::stopGlow()
{
    tween::killTweensOf(_glow.get());
    _glow->setAlpha(0);
}

// Buttons.

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (!_built) {
        return;
    }
    auto* button = event.button();
    auto& dock = _dock->node();
    const std::string& tag = button->tag();
    // Friend buttons are told apart by identity, the common ones by tag. The argument is true for
    // the left side and false for the right.
    if (button == dock.button_left_mippo().get() || button == dock.button_left_drakko().get()) {
        _dock->friendButtonClicked(true);
    } else if (button == dock.button_right_mippo().get() || button == dock.button_right_drakko().get() ||
               button == dock.button_right_bommi().get() || button == dock.button_right_okki().get()) {
        _dock->friendButtonClicked(false);
    } else if (tag == commonData().tag_common_skip()) {
        skipTutorial();
    } else if (tag == commonData().tag_common_help()) {
        auto help = _data->audio_vo_ea_help01();
        if (!help->playing()) {
            help->play();
        }
    } else if (tag == commonData().tag_common_home()) {
        home();
    }
}

void Activity::home()
{
    stopHelp();
    _dock->hideSlides();
    // Tweens and delays are dropped before leaving, so that none of their callbacks starts a film
    // or a line on the way out.
    tween::killAll();
    _delays.cancelAll();
    leaveToMenu();
}

// The tutorial and free play.

void Activity::setTutorial(unsigned step)
{
    _tutorialStep = step;
    // One script object serves every step: it is emptied, filled for the step and played.
    // _modoTutorial is set before that, because clearVideo() and entranceEnded() branch on it.
    _tutorialScript->reset();
    _modoTutorial = true;
    _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    buildTutorialStep(step);
    _tutorialScript->play(false, false);
}

void Activity::buildTutorialStep(unsigned step)
{
    auto& s = *_tutorialScript;
    auto& d = *_data;
    auto hand = _commonLayout->hand();
    const auto& screen = game()->viewport();
    const int width = screen.width();
    const int height = screen.height();
    // A step's last call runs inside the script that setTutorial() resets, so the change waits on
    // a zero delay and happens from update().
    const auto next = [this](unsigned n) { _delays.after(0, this, [this, n] { setTutorial(n); }); };
    auto& dock = _dock->node();
    switch (step) {
        case TUTORIAL_1:
            s.wait(kTutorialStart)
                .audio(d.audio_mvo_celebrate())
                .wait(kBeforeFilm)
                .call([this] { showVideo(std::string("mq_") + "celebrate"); })
                .wait(kBeforeCongratulations)
                .audio(d.audio_vo_tut_congratulations())
                .async()
                .audio(d.audio_sfx_doorknock())
                .call([this] { playGlow(); })
                .wait(kKnockBlock)
                .audio(d.audio_vo_tut_tap_door())
                .handPosition(width + 150, height - 300)
                .handVisible()
                .setAlpha(hand, 1)
                .handMove(kDoorX, kDoorY, kHandGlide, true)
                .wait(kHandRest)
                .fadeOut(hand, kHandFade)
                .call([this] { showVideoRight("drakko" + std::string(kAnswer)); })
                .wait(kBeforeComing)
                .audio(d.audio_vo_tut_drakko_coming())
                .wait(kBeforeAnswerLine)
                .audio(d.audio_cvo_celebrate())
                .async()
                .fadeOut(_film, kFilmFade)
                .wait(kFilmFade)
                .call([this] { clearVideo(); })
                .wait(kBeforeStickers)
                .call([next] { next(TUTORIAL_2); });
            break;
        case TUTORIAL_2:
            // The hand stops at x 275, 475 and 675 while three lines play, so the order of the
            // lines must match the stickers standing there.
            s.handPosition(500, height + 50)
                .setAlpha(hand, 1)
                .handVisible()
                .audio(d.audio_vo_tut_choose_friends())
                .handMove(275, kStickerY, kHandGlide, true)
                .audio(d.audio_mvo_celebrate())
                .handMove(475, kStickerY, kHandGlide, true)
                .audio(d.audio_mvo_comfort())
                .handMove(675, kStickerY, kHandGlide, true)
                .audio(d.audio_mvo_cooperate())
                .wait(kFriendsPause)
                .fadeOut(hand, kHandFade)
                .call([next] { next(TUTORIAL_3); });
            break;
        case TUTORIAL_3: {
            auto* right = dock.scroll_right().get();
            auto* left = dock.scroll_left().get();
            s.handPosition(width / 2, height + 50)
                .setAlpha(hand, 1)
                .handVisible()
                .async()
                .audio(d.audio_vo_tut_use_arrows())
                .handTarget(dock.scroll_right(), kHandShort, true)
                .call([this, right] { _dock->holdArrow(right); })
                .wait(kArrowHold)
                .call([this] {
                    // The hold is released before the strip gets its extra nudge of -20.
                    _dock->holdArrow(nullptr);
                    _dock->updateScroll(-kArrowNudge);
                })
                .fadeOut(hand, kHandFade)
                .handPosition(width / 2, height + 50)
                .setAlpha(hand, 1)
                .handTarget(dock.scroll_left(), kHandShort, true)
                .call([this, left] { _dock->holdArrow(left); })
                .wait(kHandRest)
                .fadeOut(hand, kHandFade)
                .wait(kBeforeFriends)
                .call([next] { next(TUTORIAL_4); });
            break;
        }
        case TUTORIAL_4:
            s.setAlpha(hand, 1)
                .async()
                .audio(d.audio_vo_tut_tap_on_friends())
                .handPosition(width / 2, height + 50)
                .handVisible()
                .setRotation(hand, kHandTurned)
                .handTarget(dock.button_right_drakko(), kHandShort, true)
                .call([this] {
                    // Takes the same path as a real button in onActionEvent(); the click sound is
                    // played separately.
                    _dock->friendButtonClicked(false);
                    _data->audio_sfx_button()->play();
                })
                .wait(kFriendsBlock)
                .fadeOut(hand, kHandFade)
                .call([this] { _dock->friendButtonClicked(false); })
                .handPosition(width / 2, height + 50)
                .setAlpha(hand, 1)
                .setRotation(hand, kHandUpright)
                .wait(kFriendsPause)
                .handTarget(dock.button_left_mippo(), kHandShort, true)
                .call([this] { _dock->friendButtonClicked(true); })
                .audio(d.audio_sfx_button())
                .wait(kLeftBlock)
                .fadeOut(hand, kHandFade)
                .call([this] { _dock->friendButtonClicked(true); })
                .wait(kBeforeYourTurn)
                .audio(d.audio_vo_tut_your_turn())
                .call([this] { _delays.after(0, this, [this] { startGame(); }); });
            break;
        default:
            break;
    }
}

void Activity::skipTutorial()
{
    _commonLayout->skip_top_left()->setVisible(false);
    // The script and the delays are emptied before the farewell is queued, since a pending step
    // change would otherwise reset it. Film, glow and arrow are stopped because the skip can come
    // in the middle of any step.
    _tutorialScript->reset();
    _delays.cancelAll();
    _film->stop();
    stopGlow();
    _dock->holdArrow(nullptr);
    auto hand = _commonLayout->hand();
    auto& s = *_tutorialScript;
    s.layout(CommonLayout::MODE_HELP)
        .call([this] { setTouchable(false); })
        .handPosition(512, 384)
        .handVisible()
        .setAlpha(hand, 1)
        .setRotation(hand, kHandTurned)
        .async()
        .handHelp(kSkipGlide)
        .audio(_data->audio_vo_frg_tutorialskip())
        .wait()
        .call([this] { setTouchable(true); })
        .onFinish([this] { _delays.after(0, this, [this] { startGame(); }); });
    s.play();
}

// Reached from onLoaded(), the last tutorial step and the skip, so it sets the whole free-play
// state whatever was going on. Only here does the glow get its touch listener and the dock its
// touches, which buildScene() left off.
void Activity::startGame()
{
    _glow->setTouchListener(static_cast<Node*>(this));
    _dock->node().setTouchable(true);
    _film->stop();
    stopGlow();
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    _tutorialScript->reset();
    _dock->reset();
    _modoTutorial = false;
    _tutorialStep = TUTORIAL_NONE;
    _commonLayout->hand()->setRotation(0);
}

}  // namespace units::unit5::activity
