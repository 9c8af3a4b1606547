/*
 * Runs the slide practice, from a tour or a spoken greeting, through dragging martians to the
 * slide, to the end screen and the way back. Both openings end in tourEnd, which resets the
 * counter and so unlocks play. A drop on the sensor locks the scene again and starts a ride; the
 * ride's finish event leads to slideEnded, which lets the counter reopen play or fades the scene
 * out. Demonstrations share one script, which is stopped and reset before it is filled again.
 */
#include "units/unit12/rides/slidepractice/WaterSlide.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/shared/common/Blink.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit12::rides::slidepractice {

namespace {

using common::CommonLayout;

/// What the practice remembers for the run: whether its tour was seen.
struct PracticeRecord {
    bool toured = false;
};

PracticeRecord& record()
{
    return shared::RunMemory::of(12).get<PracticeRecord>();
}

// Where the demonstrating hand appears, before it moves to the martian.
constexpr int kHandInX = 102;
constexpr int kHandInY = 790;
/// A later visit: the greeting, then the martians are called.
constexpr double kGreetingSeconds = 5;
constexpr int kBackBlinks = 4;
constexpr double kBackBlinkSeconds = 1.5;
constexpr double kFade = 1;
constexpr shared::common::Blink kWaitingBlink{.count = 3, .shown = 0.3, .hidden = 0.15};

/// The middle of the chute, from its top to the pool.
tween::Path chute()
{
    return {.points = {{330, 118}, {470, 220}, {452, 340}, {470, 480}, {580, 600}, {700, 662}}};
}

}  // namespace

WaterSlide::WaterSlide() : unit12::KidoraScene(base::make<WaterSlideData>())
{
    _data = base::cast<WaterSlideData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    // The loading screen's picture is read on a worker while the white comes, so that the screen
    // shows it without reading it.
    _data->atlas_loading()->prefetch();
    // The scene fades in under the loading screen, and is built once its data is in.
    loadBehind(_data->animation_loading(), {.fadeUnder = true});
}

bool WaterSlide::toured()
{
    return record().toured;
}

void WaterSlide::onLoaded()
{
    _nodeGame = _data->layout_water_slide();
    addNode(_nodeGame);
    // Both covers start transparent; slideEnded fades them in after the last ride.
    _nodeGame->blank()->setAlpha(0);
    _nodeGame->endscreen()->setAlpha(0);
    _ladder1.init(_nodeGame->conladder_1(), *this);
    _ladder2.init(_nodeGame->conladder_2(), *this);
    // Measured once, in the scene's coordinates, because testObjects measures the dropped martian
    // the same way; the sensor has to stay where it is.
    _boundsSensor = _nodeGame->sensor()->getBounds(this);
    _nodeGame->alienanimation()->setVisible(false);
    // While the block is visible onTouchEvent picks up no martian; activateGame hides it.
    _nodeGame->block()->setVisible(true);
    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
    addNode(_commonLayout);
    _counter = std::make_unique<Counter>(_nodeGame->rest());
    _counter->setData(*_data, *this);
    _tutorial = base::make<common::Script>(this, _commonLayout);
    setButtonsListener(this);
    setTouchListener(static_cast<velbric::core::Node*>(this));
    _drag = std::make_unique<shared::Drag>(*this, *this);
    _nodeGame->alienanimation()->setSequenceListener(this);
    if (!toured()) {
        _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
        _nodeGame->setTouchable(false);
        playTour();
    } else {
        _data->audio_vo_ex39_helpthemartiansslidedown()->play();
        _greeting = _delays.after(kGreetingSeconds, [this] { tourEnd(); });
    }
    auto music = _data->audio_music_toboganacuatico();
    // Music that is already playing runs on instead of starting over.
    if (!music->playing()) {
        music->loadResources();
        music->play(-1);
    }
}

common::Script& WaterSlide::fresh()
{
    _delays.cancel(_greeting);  // A demonstration takes the greeting's place.
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    _tutorial->reset();
    return *_tutorial;
}

void WaterSlide::playTour()
{
    _touring = true;
    auto martian = _nodeGame->conladder_1()->alien_3();
    auto& container = *_nodeGame->conladder_1();
    // A martian's position is relative to its ladder's container while the hand moves in the
    // scene, so the container's offset is added: a martian at x 50 in a container at x 600 puts
    // the hand at 650.
    const int handX = static_cast<int>(container.x() + martian->x());
    const int handY = static_cast<int>(container.y() + martian->y());
    auto& s = fresh();
    s.audio(_data->audio_vo_ex39_helpthemartiansslidedown());
    s.handPosition(kHandInX, kHandInY).handVisible().handMove(handX, handY, 1);
    s.async().audio(_data->audio_vo_ex39_firstmoveamartian()).wait(0.6);
    // Hand and martian get the same target and the same one second, so the hand seems to carry the
    // martian. The container's offset is subtracted here, since the martian is still placed inside
    // its container.
    s.async()
        .handMove(kTopX, kTopY, 1)
        .move(martian, kTopX - static_cast<int>(container.x()), kTopY - static_cast<int>(container.y()), 1)
        .wait(2);
    s.handInvisible().call([this] {
        if (Alien* alien = _ladder1.alien(3)) {
            alien->backPosition(1);
        }
    });
    s.wait(1);
    s.audio(_data->audio_vo_ex39_nowyoudoit());
    s.onFinish([this] { tourEnd(); });
    s.play();
}

void WaterSlide::tourEnd()
{
    _touring = false;
    // Set here, whichever way the tour ended, so a skipped tour also counts as seen and the next
    // visit of the run opens with the greeting.
    record().toured = true;
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
    if (Alien* alien = _ladder1.alien(3)) {
        alien->backPosition(1);
    }
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    _nodeGame->setTouchable(true);
    // Besides showing 0, this calls back into enabled and activateGame, which is what hides the
    // block and lets the child drag.
    _counter->stepOne();
    callMartians();
    resetTimer(true);
}

void WaterSlide::enabled()
{
    _nodeGame->setTouchable(true);
}

void WaterSlide::activateGame()
{
    // Touchable and block are two separate locks, and a martian can be picked up only when both
    // are open; the counter therefore calls this together with enabled.
    _nodeGame->block()->setVisible(false);
}

void WaterSlide::callMartians()
{
    // Goes through the waiting lists, so martians that have already slid do not blink.
    for (const Ladder* ladder : {&_ladder1, &_ladder2}) {
        for (Alien* alien : ladder->waiting()) {
            kWaitingBlink.playOwn(*alien->node());
        }
    }
}

void WaterSlide::resetTimer(bool run)
{
    if (run) {
        _idle.reset(false);
    } else {
        _idle.cancel();
    }
}

void WaterSlide::stopTutorials()
{
    // A demonstration locks the help button until its script finishes; one stopped early has to
    // give the button back here.
    _commonLayout->help()->setTouchable(true);
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    // Placed at once, not glided: the child may just have taken this same martian, and a running
    // glide would pull it away from the finger.
    if (_alienHelp != nullptr) {
        _alienHelp->backPosition();
    }
}

Ladder* WaterSlide::ladderOf(const Alien& martian)
{
    // Found through the node's parent, so a martian must be a child of its ladder's container when
    // its drop is judged.
    for (Ladder* ladder : {&_ladder1, &_ladder2}) {
        if (martian.node()->parent() == ladder->container().get()) {
            return ladder;
        }
    }
    return nullptr;
}

void WaterSlide::onTouchEvent(velbric::core::TouchEvent& event)
{
    unit12::KidoraScene::onTouchEvent(event);
    // Both are null until onLoaded has built the scene and again after onDispose.
    if (!_nodeGame || !_drag) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    // With one martian carried, a new touch cannot take a second.
    if (touch.isBegan() && _carried == nullptr) {
        if (!_nodeGame->touchable() || _nodeGame->block()->visible() || _sliding || _touring) {
            return;
        }
        for (Ladder* ladder : {&_ladder1, &_ladder2}) {
            if (Alien* alien = ladder->alienOf(touch.node())) {
                // A martian taken ends a demonstration, which puts its own martian back.
                stopTutorials();
                _carried = alien;
                _drag->pickUp(alien->node(), touch, shared::Follow::AtFinger);
                return;
            }
        }
    } else if (touch.isMoved() && _carried != nullptr) {
        _drag->follow(touch);
    } else if (touch.isEnded() && _carried != nullptr) {
        Alien* alien = _carried;
        // Cleared before the drop is judged, so the next touch can start a new drag.
        _carried = nullptr;
        _drag->release();
        testObjects(*alien);
    }
}

void WaterSlide::testObjects(Alien& martian)
{
    const bool hit = martian.node()->getBounds(this).intersects(_boundsSensor);
    if (hit) {
        _counter->stepTwo();
        ++_numAliens;
        // The block stays up during the ride; the counter's stepFourth takes it away again while
        // martians remain.
        _nodeGame->block()->setVisible(true);
        auto ride = _nodeGame->alienanimation();
        ride->setVisible(true);
        if (Ladder* ladder = ladderOf(martian)) {
            // The martian leaves the waiting list before the others are moved, so it gets no new
            // step and is no longer found by alienOf.
            ladder->recolocatedAliens(martian.number());
        }
        _nodeGame->setTouchable(false);
        _commonLayout->help()->setTouchable(false);
        _sliding = true;
        _data->audio_sfx_ex51_waterflowing()->play();
        _counter->stepThree();
        // The ride is a separate animation that takes the martian's place from the top of the
        // chute; the martian's own node is hidden by result below.
        ride->setPosition(kTopX + 40, kTopY + 12);
        ride->setScale(1);
        ride->setState(WaterSlideData::SEQUENCE_SLIDING_STATE_SLIDE, 1);
        tween::to(ride, kRideSeconds, {.scale = 0.8}).path(chute());
        _idle.cancel();
    }
    // For a miss this is the only effect: the martian glides back to its step, and neither count
    // nor locks change.
    martian.result(hit);
}

void WaterSlide::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // A finish that arrives with no ride under way is ignored; slideEnded clears the flag, so one
    // ride is closed once.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || !_sliding) {
        return;
    }
    slideEnded();
}

void WaterSlide::slideEnded()
{
    _sliding = false;
    _commonLayout->help()->setTouchable(true);
    // The count went up at the drop, so the last martian's ride already finds it at the total and
    // goes to the fade.
    if (_numAliens < kTotalAliens) {
        _nodeGame->alienanimation()->setVisible(false);
        callMartians();
        resetTimer(true);
    } else {
        tween::to(_nodeGame->endscreen(), kFade, {.alpha = 1}).delay(kEndScreenAfter).ease(tween::ease::expoOut);
        // The scene is left only when this fade completes, so the end screen is seen first.
        tween::to(_nodeGame->blank(), kFade, {.alpha = 1})
            .delay(kBlankAfter)
            .ease(tween::ease::expoOut)
            .onComplete(this, [this] { backToLevels(); });
    }
    // Reopens touch and block only while martians are left, so the scene stays locked under the
    // end screen.
    _counter->stepFourth();
}

void WaterSlide::backToLevels()
{
    openOrMenu("water slide", [] { return base::make<waterslide::GameWaterSlide>(nullptr); });
}

void WaterSlide::update(double elapsed)
{
    unit12::KidoraScene::update(elapsed);
    // The greeting waits on these delays; without this step a later visit would never reach
    // tourEnd.
    _delays.advance(elapsed);
}

bool WaterSlide::idlePrompt(int rung)
{
    // The first rung shows the move, the next points to the back button.
    if (rung == 0) {
        playHelp(true);
    } else {
        playGoBack();
    }
    return true;
}

void WaterSlide::playHelp(bool fromIdle)
{
    // The countdown must not run out during the demonstration; it starts again when the script
    // finishes.
    _idle.cancel();
    // On the end screen no martian is left to show: the help does nothing.
    Ladder& ladder = _ladder1.getTotalAliens() > 0 ? _ladder1 : _ladder2;
    // Ladder 1's top martian is shown while that ladder has any, then ladder 2's. With both empty
    // the function returns before the help button is locked.
    Alien* alien = ladder.alien(ladder.getNumAlien());
    if (ladder.getTotalAliens() == 0 || alien == nullptr) {
        return;
    }
    _commonLayout->help()->setTouchable(false);
    // Kept so that stopTutorials can put this martian back if the child interrupts.
    _alienHelp = alien;
    alien->savePositions();
    auto& container = *ladder.container();
    const int handX = static_cast<int>(container.x() + alien->node()->x());
    const int handY = static_cast<int>(container.y() + alien->node()->y());
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible().handMove(handX, handY, 1);
    s.async().audio(_data->audio_vo_ex41_moveamartian()).wait(0.6);
    s.async()
        .handMove(kTopX, kTopY, 1)
        .move(alien->node(), kTopX - static_cast<int>(container.x()), kTopY - static_cast<int>(container.y()), 1)
        .wait(2);
    // The raw pointer can be captured because the ladder keeps its martians even after they slide.
    s.handInvisible().call([alien] { alien->backPosition(1); });
    s.wait(2);
    s.onFinish([this, fromIdle] {
        if (fromIdle) {
            _idle.reset(false);
        } else {
            resetTimer(true);
        }
        _commonLayout->help()->setTouchable(true);
    });
    s.play();
}

void WaterSlide::playGoBack()
{
    auto& s = fresh();
    // Waits for the longer of voice and blinking: a voice of 1 second still waits 1.5, one of 3
    // seconds waits 3.
    s.async()
        .audio(_data->audio_vo_ex4_tapthisbuttontogoback())
        .blink(_commonLayout->back(), kBackBlinks)
        .wait(std::max(_data->audio_vo_ex4_tapthisbuttontogoback()->duration(), kBackBlinkSeconds));
    s.onFinish([this] { _idle.reset(false); });
    s.play();
}

void WaterSlide::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    // Once leaving has begun further taps are dropped, so a second one cannot open another scene.
    if (node == nullptr || leaving() || !_commonLayout) {
        return;
    }
    if (node == _commonLayout->back().get()) {
        backToLevels();
    } else if (node == _commonLayout->skip_top_left().get()) {
        tourEnd();
    } else if (node == _commonLayout->help().get()) {
        playHelp(false);
    }
}

void WaterSlide::beforeLeaving()
{
    // Neither a prompt nor a running script may act on the scene while it goes.
    _idle.cancel();
    if (_tutorial) {
        _tutorial->stop(true, false);
    }
}

void WaterSlide::onDispose()
{
    // The script goes first, since its steps move nodes that are released below.
    if (_tutorial) {
        _tutorial->stop(true, false);
        _tutorial = nullptr;
    }
    _drag = nullptr;
    _counter = nullptr;
    // These point into martians owned by the ladders, so they are only cleared, not deleted.
    _alienHelp = nullptr;
    _carried = nullptr;
    _nodeGame = nullptr;
    _commonLayout = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::rides::slidepractice
