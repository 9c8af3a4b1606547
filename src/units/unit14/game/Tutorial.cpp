/*
 * Plays the tutorial as script timelines, slider tweens and one cancellable delay that hand
 * control to each other. start() has the hand drag the slider twice; the end of a drag, in
 * stopHandWithSlide(), is what drives the van, and after the second it can free the slider and arm
 * the delay that repeats the drag. atFork() uses the same delay to choose a sign, a path that runs
 * on through showLastStepTutorial() to hideTutorial(). The timelines share one script and begin by
 * resetting it, so a new one replaces what was left of the last.
 */
#include "units/unit14/game/Tutorial.h"

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit14/game/Game.h"
#include "units/unit14/game/Road.h"

namespace units::unit14::game {

namespace {

constexpr double kHandGlide = 1;
constexpr double kDragSeconds = 2;
constexpr float kDragTo = 280;      // the slider's group, dragged by the hand to the end of its track
constexpr float kRest = -80;        // where the slider's group rests
// As the group goes from -80 to 280, the hand beside it goes from 305 to 665.
constexpr float kHandOnKnob = 385;  // the hand's x beside the group's
constexpr double kShineLeg = 0.2;
constexpr int kShineRepeats = 5;
constexpr double kBackAfter = 1.2;
constexpr double kBack = 0.1;
constexpr double kAfterFirst = 0.8;
// Counted from the start of the drag: 2 s of dragging, then 2 s more before the third line.
constexpr double kBeforeTry = 4;
constexpr double kAfterTry = 10;
constexpr double kAfterTap = 1;
constexpr double kLastStepFade = 0.3;
constexpr double kHelpHandAfter = 1;
constexpr double kHelpHold = 2.6;
constexpr int kHandLeftX = 0;
constexpr int kHandHighY = 300;
constexpr int kHandLowY = 600;
constexpr int kHelpFromX = 985;
constexpr int kHelpFromY = 496;

}  // namespace

Tutorial::Tutorial(Game& game, GameData& data, common::Script& script) : _game(game), _data(data), _script(script) {}

Tutorial::~Tutorial()
{
    // The pending callback captures this object, so it must not fire after its end.
    cancelAuto();
}

bool Tutorial::autoArmed() const
{
    return _game.delays().pending(_auto);
}

void Tutorial::cancelAuto()
{
    // Also runs when nothing was ever armed, with an id of 0.
    _game.delays().cancel(_auto);
    _auto = 0;
}

void Tutorial::start()
{
    auto status = base::Ref<velbric::core::Node>(&_game.road().status());
    _script.reset()
        .audio(_data.audio_vo_dqs2_tutorial1())
        .handPosition(kHandLeftX, kHandHighY)
        .handVisible()
        .handTarget(status, kHandGlide, true)
        .async()
        .call([this] { moveHandWithSlide(false); })
        .audio(_data.audio_vo_dqs2_tutorial2())
        .wait()
        .wait(kAfterFirst)
        .handPosition(kHandLeftX, kHandLowY)
        .handVisible()
        .handTarget(status, kHandGlide, true)
        .call([this] { moveHandWithSlide(true); })
        .wait(kBeforeTry)
        .audio(_data.audio_vo_dqs2_tutorial3())
        .wait(kAfterTry);
    _script.play();
}

void Tutorial::stop()
{
    cancelAuto();
    _script.reset();
    if (_game.playing()) {
        // The drag and the return to rest are both tweens of this group. Killing the drag also
        // drops its completion, so the van is not driven.
        tween::killTweensOf(&_game.road().status());
    }
}

void Tutorial::touched()
{
    // Unlike stop(), this leaves tweens already running on the slider's group alone.
    cancelAuto();
    _script.reset();
}

void Tutorial::armAuto()
{
    // Keeps one delay at most: arming again starts the 8 s afresh.
    cancelAuto();
    _auto = _game.delays().after(kAutoDrive, &_game.screen(), [this] { moveAutoHandWithSlide(); });
}

void Tutorial::moveHandWithSlide(bool userInteraction)
{
    auto& status = _game.road().status();
    auto hand = _game.commonLayout().hand();
    // The tween moves only the slider's group; the hand is placed from the group's x at each
    // update, so the two cannot drift apart.
    tween::to(&status, kDragSeconds, {.x = kDragTo})
        .onUpdate(&_game.screen(), [this, hand] { hand->setX(_game.road().status().x() + kHandOnKnob); })
        .onComplete(&_game.screen(), [this, userInteraction] { stopHandWithSlide(userInteraction); });
}

void Tutorial::stopHandWithSlide(bool userInteraction)
{
    auto& road = _game.road();
    auto& slider = *_game.screen().slide();
    tween::to(slider.btn_shine(), kShineLeg, {.alpha = 1}).yoyo().repeat(kShineRepeats);
    tween::to(&road.status(), kBack, {.x = kRest}).delay(kBackAfter);
    _game.commonLayout().hand()->setVisible(false);
    // Must come before the check below, which reads the section and road this call has moved on
    // to.
    road.moveActualRoad();
    if (userInteraction) {
        // The section just started may be the last before the fork: the slider then stays away.
        const bool last = road.actualSection() == _game.numSwipes() && road.actualRoad() + 1 == _game.roadLength();
        if (!last) {
            slider.setTouchable(true);
            armAuto();
        }
    }
}

void Tutorial::moveAutoHandWithSlide()
{
    // Keeps the child off the knob while the hand drags. stopHandWithSlide(true) gives the slider
    // back and arms the delay again, so the demonstration repeats until the child drives or the
    // last section starts.
    _game.road().slide().setTouchable(false);
    auto status = base::Ref<velbric::core::Node>(&_game.road().status());
    _script.reset()
        .handPosition(kHandLeftX, kHandLowY)
        .handVisible()
        .handTarget(status, kHandGlide, true)
        .call([this] { moveHandWithSlide(true); })
        .wait(kAfterTry);
    _script.play();
}

void Tutorial::atFork()
{
    cancelAuto();
    _script.reset().audio(_data.audio_vo_dqs2_tutorial4()).audio(_data.audio_vo_dqs2_tutorial5()).call([this] {
        // Armed from the script, after the two lines, so the 10 s do not include the explanation.
        _auto = _game.delays().after(kAutoChoice, &_game.screen(), [this] { selectAutoRoad(); });
    });
    _script.play(false, false);
}

void Tutorial::selectAutoRoad()
{
    auto& road = _game.road();
    // Taken before the hand sets off, so the child cannot choose a second road meanwhile. Sign 2
    // is fixed here and has to match the right sign that RoundsData gives for level 0.
    road.setSignsTouchable(false);
    _script.reset()
        .handPosition(kHandLeftX, kHandLowY)
        .handVisible()
        .handTarget(road.sign(2), kHandGlide, true)
        .wait(kAfterTap)
        .handInvisible()
        .call([this] { _game.road().moveCar(2); })
        .audio(_data.audio_vo_dqs2_tutorial6())
        .call([this] { showLastStepTutorial(); });
    _script.play();
}

void Tutorial::showLastStepTutorial()
{
    auto hand = _game.commonLayout().hand();
    // The fade also serves as the pause before the closing hint, which starts at its end.
    hand->setAlpha(0);
    tween::to(hand, kLastStepFade, {.alpha = 1}).onComplete(&_game.screen(), [this] { hideTutorial(); });
}

void Tutorial::hideTutorial()
{
    cancelAuto();
    auto& layout = _game.commonLayout();
    layout.setMode(common::CommonLayout::MODE_BACK_HELP);
    layout.help()->setTouchable(false);
    tween::killAll();
    shared::stopMedia(shared::media::kVoices | shared::media::kAnimations | shared::media::kAnimators);
    // killAll() can stop a fade of the hand partway, so its alpha is put back to full before the
    // hint shows it.
    layout.hand()->setAlpha(1);
    _script.reset()
        .handInverted(true)
        .handPosition(kHelpFromX, kHelpFromY)
        .async()
        .audio(_data.audio_vo_nb7_ifyouneedhelp())
        .wait(kHelpHandAfter)
        .handVisible()
        .handHelp(kHandGlide, true)
        .wait(kHelpHold)
        .onFinish([this] { _game.delays().after(0, [this] { _game.setTutorial(Game::TUTORIAL_NONE); }); });
    _script.play();
}

}  // namespace units::unit14::game
