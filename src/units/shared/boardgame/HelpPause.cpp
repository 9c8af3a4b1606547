/*
 * Freezes animators, frame animations, sounds, videos and tweens while a help script or the skip
 * question runs, and lets them go on afterwards. The forms of help() meet in run(), whose finish
 * handler undoes the freeze; skip() runs a script of its own over the same pause() and resume().
 * The freeze acts on shared managers and not on one scene, so a pause must be matched by a resume,
 * and _paused keeps the pair from being applied twice.
 */
#include "units/shared/boardgame/HelpPause.h"

#include "tween/Juggler.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Scene.h"

namespace units::shared::boardgame {

namespace {

constexpr double kLineGap = 0.5;
constexpr double kTweensLater = 0.001;
constexpr double kBlinkAfter = 5;
constexpr double kBlinkHalf = 0.2;
constexpr int kBlinks = 3;
constexpr double kQuestionWait = 3;

void setSceneTouchable(bool touchable)
{
    // Without a game or a current scene there is nothing to switch, and the call does nothing.
    if (auto* game = velbric::core::Game::instance(); game != nullptr && game->scene() != nullptr) {
        game->scene()->setTouchable(touchable);
    }
}

}  // namespace

HelpPause::~HelpPause()
{
    if (_paused) {
        resume(true);  // Nothing stays frozen behind a board that is gone.
    }
}

void HelpPause::help(const base::Ref<velbric::assets::Audio>& line)
{
    help(std::vector{line});
}

void HelpPause::help(const std::vector<base::Ref<velbric::assets::Audio>>& lines)
{
    auto script = base::make<common::Script>(&_owner);
    for (const auto& line : lines) {
        script->audio(line).wait(kLineGap);
    }
    help(std::move(script));
}

void HelpPause::help(base::Ref<common::Script> script)
{
    _inHelp = true;
    setSceneTouchable(false);
    // Pausing comes before the script starts, so that the help's own voice is not among the sounds
    // being paused.
    pause();
    run(std::move(script));
}

void HelpPause::run(base::Ref<common::Script> script)
{
    // A help started during another replaces it. The second pause() then changes nothing, so the
    // one resume() at the end is enough.
    if (_script) {
        _script->reset();
    }
    _script = std::move(script);
    _script->onFinish([this] {
        _inHelp = false;
        setSceneTouchable(true);
        resume();
    });
    _script->play();
}

bool HelpPause::skip(velbric::core::Node& button, const base::Ref<velbric::assets::Audio>& question)
{
    // The second press. The reset cuts off the rest of the question, so the flag, the touches and
    // the freeze are put back here.
    if (_question && _question->playing()) {
        _question->reset();
        _inHelp = false;
        setSceneTouchable(true);
        resume();
        return true;
    }
    _inHelp = true;
    pause();
    // Remembered so that resume() can stop the blinking and restore full alpha, even in the middle
    // of a blink.
    _blinking = base::Ref<velbric::core::Node>(&button);
    auto& blink = button.animator();
    blink.reset();
    // Holds the button fully visible up to 5 s; without this key the first fade would not have its
    // start there.
    blink.alpha().addKeyframe(kBlinkAfter, 1.0);
    for (int i = 0; i < kBlinks; ++i) {
        // A blink takes 0.4 s: for i = 1 it starts at 5.4, is dark at 5.6 and bright again at 5.8.
        // The third ends at 6.2.
        const double at = kBlinkAfter + 2 * kBlinkHalf * i;
        blink.alpha().addKeyframe(at + kBlinkHalf, 0.0).addKeyframe(at + 2 * kBlinkHalf, 1.0);
    }
    blink.play();
    if (_question) {
        _question->reset();
    }
    _question = base::make<common::Script>(&_owner);
    _question->call([] { setSceneTouchable(false); });
    if (question) {
        _question->audio(question);
    }
    // Touches return once the question is spoken, which leaves the 3 s wait for the second press.
    // If none comes, the game goes on without skipping.
    _question->call([] { setSceneTouchable(true); }).wait(kQuestionWait).onFinish([this] {
        _inHelp = false;
        resume();
    });
    _question->play(false);
    return false;
}

void HelpPause::pause()
{
    if (_paused) {
        return;
    }
    _paused = true;
    velbric::animator::AnimatorManager::pause(true);
    velbric::assets::AnimationManager::pause(true);
    velbric::assets::AudioManager::pause(true, velbric::assets::AudioType::ALL, true);
    velbric::assets::VideoManager::pause(true);
    tween::pauseAll();
}

void HelpPause::resume(bool now)
{
    if (!_paused) {
        return;
    }
    _paused = false;
    if (_blinking) {
        _blinking->animator().reset();
        _blinking->setAlpha(1);
        _blinking = nullptr;
    }
    velbric::animator::AnimatorManager::pause(false);
    velbric::assets::AnimationManager::pause(false);
    velbric::assets::AudioManager::pause(false, velbric::assets::AudioType::ALL, true);
    velbric::assets::VideoManager::pause(false);
    // The destructor takes this way, because the delayed one rests on _tweensLater, which goes
    // with this object.
    if (now) {
        tween::resumeAll();
        return;
    }
    _tweensLater = base::make<velbric::animator::Animator>();
    _tweensLater->addScript(kTweensLater, &_owner, [] { tween::resumeAll(); });
    _tweensLater->play();
}

}  // namespace units::shared::boardgame
