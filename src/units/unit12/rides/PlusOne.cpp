/*
 * Runs the treat stand: the child drags martians into a line until it is full, then taps them to
 * hand out treats, after which the other owner's stand begins. onLoaded() builds the scene,
 * update() tests the dragged martian against the sensor, and the martians report back through the
 * public operations. _operation tells which half is on and so which help plays. One script,
 * _tutorial, plays the tour, the help and the end of a stand. _aliens, _aliensInLine and
 * _aliensFree describe the same line but are changed by separate calls, so a new way in or out
 * must update all three.
 */
#include "units/unit12/rides/PlusOne.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/unit12/rides/Activity.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit12::rides {

namespace {

using common::CommonLayout;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;

/// What the stand remembers for the run: whether its tour was seen, and the start counts of the
/// next stands (3, 4, 5 and 6 in a drawn order, each once, then a new order).
struct StandRecord {
    bool toured = false;
    std::vector<std::int32_t> randomArray;
    std::size_t numRandom = 0;
};

StandRecord& record()
{
    return shared::RunMemory::of(12).get<StandRecord>();
}

constexpr double kMusicVolume = 0.6;
constexpr std::int32_t kOwnerRestState = 1;
constexpr std::int32_t kOwnerHappyState = 0;
constexpr std::int32_t kOkkiCheers = 5;
constexpr std::int32_t kDrakkoCheers = 2;
constexpr double kCheerLine = 0.3;

// The tour: the hand brings alien_4 into line and the sign counts it.
constexpr int kHandInX = 512;
constexpr int kHandInY = 768;
constexpr double kTourReach = 0.6;
constexpr double kTourToMartian = 1.0;
constexpr double kTourCarry = 0.8;
constexpr double kTourCount = 2.0;
constexpr double kTourAfterCount = 5.0;
constexpr float kTourHomeX = 434;
constexpr float kTourHomeY = 623;
constexpr double kTourHomeSeconds = 0.5;

// The demonstrations, 4 s each.
constexpr double kDemoSeconds = 4;
constexpr double kSweepSeconds = 3;
constexpr double kHandOutReach = 1;

// The helped move and the helped serve.
constexpr double kHelpReach = 0.6;
// These are moments from the start of the script, and its waits are their differences: 2.0 - 1.0 =
// 1.0 before joining, 2.5 - 2.0 = 0.5 before the count, 6.5 - 2.5 = 4.0 to the end.
constexpr double kHelpCarryAt = 1.0;
constexpr double kHelpCarry = 0.8;
constexpr double kHelpJoinAt = 2.0;
constexpr double kHelpCountAt = 2.5;
constexpr double kHelpMoveEnd = 6.5;
constexpr double kHelpServeAt = 3.0;
constexpr double kHelpServeEnd = 9.0;
constexpr int kHelpHandAboveLine = 6;  // the hand holds the martian by its head

// The end of a stand, from its delay d: the cover fades in from d + 0.5, the next stand is set
// up at d + 1.5 and the cover fades away, the line at d + 3, the back button blinks at d + 5.
constexpr double kCoverWait = 0.5;
constexpr double kCoverFade = 1.0;
// Counted from the reset, so it includes the cover's fade out: 1.5 - 1.0 leaves 0.5 s to wait once
// the cover is gone.
constexpr double kLineAfterReset = 1.5;
constexpr double kBlinkAfterLine = 2.0;
constexpr double kBlinkLeg = 0.2;
constexpr double kAfterBlink = 0.8;

base::Ref<PlusOneData> readData()
{
    return base::make<PlusOneData>();
}

}  // namespace

// The nodes are made in onLoaded(), not here, which is why update() tests _nodeGame before it does
// anything.
PlusOne::PlusOne() : unit12::KidoraScene(readData())
{
    _data = base::cast<PlusOneData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    // The scene fades in under the loading screen, and is built once its data is in.
    loadBehind(_data->animation_loading_activity_plusone_minusone(), {.fadeUnder = true});
}

bool PlusOne::toured()
{
    return record().toured;
}

void PlusOne::onLoaded()
{
    _data->atlas_plus_one()->loadResources();
    _nodeGame = _data->layout_plusone();
    addNode(_nodeGame);
    // Measured in this scene's coordinates, as update() measures the dragged martian, so that the
    // two can be compared. It is taken once, so the sensor must stay where it is.
    _boundsFloor = _nodeGame->sensor()->getBounds(this);
    _drag = std::make_unique<shared::Drag>(*this, *_nodeGame);
    for (std::int32_t n = 1; n <= kTotalAliens; ++n) {
        auto node = _nodeGame->byId<velbric::core::NodeGroup>("alien_" + std::to_string(n));
        if (!node) {
            throw base::NullReference("PlusOne.onLoaded()", "Screen without node", "alien_" + std::to_string(n));
        }
        node->setTouchListener(static_cast<velbric::core::Node*>(this));
        _martians.push_back(std::make_unique<GreenAlien>(*this, node));
    }

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _tutorial = base::make<common::Script>(this, _commonLayout);
    _commonLayout->setMode(toured() ? CommonLayout::MODE_BACK_HELP : CommonLayout::MODE_SKIP_TOP_LEFT);
    addNode(_commonLayout);
    setButtonsListener(this);

    _counter = std::make_unique<Counter>(_nodeGame->numbers());
    _counter->setData(*_data, *this);
    _data->audio_music_plusoneminusone()->play(-1);
    _data->audio_music_plusoneminusone()->setVolume(kMusicVolume);

    _nodeGame->pulpo()->setSequenceListener(this);
    _nodeGame->drakko()->setSequenceListener(this);
    showCharacter();
    if (!toured()) {
        playTour();
        _aliensFree.clear();
        for (std::int32_t n = 1; n <= kTotalAliens; ++n) {
            _aliensFree.push_back(n);
        }
    } else {
        resetTime();
        setUpLine(false);
    }
}

void PlusOne::showCharacter()
{
    const bool okki = _characterSelected == kCottonCandy;
    auto& shown = okki ? _nodeGame->pulpo() : _nodeGame->drakko();
    shown->setState(kOwnerRestState, -1);
    _nodeGame->pulpo()->setVisible(okki);
    _nodeGame->sweet_cotton_shop()->setVisible(okki);
    _nodeGame->drakko()->setVisible(!okki);
    _nodeGame->popcorn_shop()->setVisible(!okki);
}

// Fills the line with the first numbers of a shuffled order and leaves the rest free. With a count
// of 4 and an order starting 7, 2, 9, 5, those four take places 0 to 3, and _aliensFree ends as 1,
// 3, 4, 6, 8, 10. `reset` just keeps the sign from growing in.
void PlusOne::setUpLine(bool reset)
{
    std::vector<std::int32_t> order;
    for (std::int32_t n = 1; n <= kTotalAliens; ++n) {
        order.push_back(n);
    }
    order = velbric::math::MathUtil::randomizeArray(order);
    _numAliens = 0;
    _aliens.clear();
    StandRecord& run = record();
    if (run.randomArray.empty() || run.numRandom >= run.randomArray.size()) {
        run.randomArray = velbric::math::MathUtil::randomizeArray(std::vector<std::int32_t>{3, 4, 5, 6});
        run.numRandom = 0;
    }
    _aliensFree = order;
    // Sorted, so that the helped move, which takes the front, picks the lowest free number.
    std::sort(_aliensFree.begin(), _aliensFree.end());
    _aliensInLine.clear();
    const std::int32_t count = run.randomArray[run.numRandom];
    for (std::int32_t i = 0; i < count; ++i) {
        GreenAlien& alien = martian(order[static_cast<std::size_t>(i)]);
        alien.colocatedFloor(kPositionX[static_cast<std::size_t>(_numAliens)]);
        ++_numAliens;
        _aliens.push_back(&alien);
        restartNunArryaAlien(alien.number());
    }
    ++run.numRandom;
    if (!reset) {
        _counter->startAnimationSmall();
    }
    _counter->setNum(count);
}

GreenAlien& PlusOne::martian(std::int32_t number) const
{
    for (const auto& alien : _martians) {
        if (alien->number() == number) {
            return *alien;
        }
    }
    throw base::ArgumentError("PlusOne.martian()", "no such martian", std::to_string(number));
}

// Null is a normal answer here, as the touch may belong to another node; martian() throws instead,
// since a number that fits no martian is an error.
GreenAlien* PlusOne::martianOf(const velbric::core::Node* node) const
{
    for (const auto& alien : _martians) {
        if (&alien->node() == node) {
            return alien.get();
        }
    }
    return nullptr;
}

common::Script& PlusOne::script()
{
    return *_tutorial;
}

// The martians' side.

void PlusOne::statusTouchObjects(bool on, GreenAlien* martian)
{
    _startTouch = on && martian != nullptr;
    _alien = _startTouch ? martian : nullptr;
}

float PlusOne::posXaliens()
{
    if (_numAliens >= kTotalAliens) {
        throw base::Error("PlusOne.posXaliens()", "the line has no free place");
    }
    // Gives the place and takes it in one step: with four in line it returns kPositionX[4] and
    // leaves _numAliens at 5. The throw above keeps the index below kTotalAliens.
    return kPositionX[static_cast<std::size_t>(_numAliens++)];
}

void PlusOne::putAlienInArray(GreenAlien& martian)
{
    _aliens.push_back(&martian);
}

void PlusOne::putNumberAlien(std::int32_t /*number*/)
{
    // Nothing happens until the line is full. Then the layout goes untouchable while the last
    // martian is still walking up, and the martians' own touch, turned off as they joined, comes
    // back for the serving. completeLine() turns the layout on again.
    if (_aliens.size() != kTotalAliens) {
        return;
    }
    _nodeGame->setTouchable(false);
    desactivtedHelp();
    for (GreenAlien* alien : _aliens) {
        alien->node().setTouchable(true);
    }
}

void PlusOne::completeLine()
{
    // playHelpedMove() makes the whole scene untouchable, and its own finish may not come, as the
    // reset below takes over its script. The layout that putNumberAlien() turned off follows
    // further down.
    setTouchable(true);
    _commonLayout->setTouchable(true);
    _operation = kRest;
    script().reset();
    _idle.setRung(0);
    common::Script& s = script();
    if (_characterSelected == kCottonCandy) {
        _nodeGame->pulpo()->setState(kOwnerHappyState, kOkkiCheers);
        s.async().audio(_data->audio_sfx_ex15_happyokki()).wait(kCheerLine);
        s.audio(_data->audio_vo_ex15_alltencottoncandy());
    } else {
        _nodeGame->drakko()->setState(kOwnerHappyState, kDrakkoCheers);
        s.async().audio(_data->audio_sfx_ex15_happydrakko()).wait(kCheerLine);
        s.audio(_data->audio_vo_ex15_alltenpopcorn());
    }
    _nodeGame->setTouchable(true);
    s.onFinish([this] {
        activatedHelp();
        restartIdle(kFirstIdle);
    });
    s.play();
}

void PlusOne::startRest(GreenAlien& martian)
{
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    _operation = kRest;
    _counter->changeNumber(kRest);
    // Places follow the order of _aliens, so the served martian leaves it first: when the one at
    // place 2 goes, the one at 3 walks to 2 and the one at 4 to 3. _numAliens stays as it is until
    // setUpLine().
    std::erase(_aliens, &martian);
    for (std::size_t i = 0; i < _aliens.size(); ++i) {
        _aliens[i]->recolocatedAlien(kPositionX[i]);
    }
}

void PlusOne::restartNumAlinensInLine(std::int32_t number)
{
    std::erase(_aliensInLine, number);
}

// Moves a number from the free list to the line's. touchObject() does not do this, so whoever
// starts a joining must call it as well.
void PlusOne::restartNunArryaAlien(std::int32_t number)
{
    _aliensInLine.push_back(number);
    std::erase(_aliensFree, number);
}

void PlusOne::statusAlinens()
{
    ++_numFinisAlien;
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    _commonLayout->help()->setTouchable(_numFinisAlien < kTotalAliens);
}

void PlusOne::endMovementAlien(double delay)
{
    // Called as a martian has walked off; while there are treats left to give, the stand simply
    // goes on.
    if (_numFinisAlien < kTotalAliens) {
        return;
    }
    // A demonstration still playing as the last martian leaves gives way: the stand always ends.
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    endStand(delay);
}

// With `idle` false the countdown is cancelled, as when a martian is picked up, so no prompt
// breaks into the drag. With true it is cancelled just when a voice is playing. Help comes back on
// here because the script that turned it off may be stopped before its finish.
void PlusOne::stopTutorial(bool idle)
{
    _idle.reset(false);
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    activatedHelp();
    if (!idle || AudioManager::playing(AudioType::VOICE)) {
        _idle.cancel();
    }
}

void PlusOne::resetTime()
{
    _idle.reset(false);
}

void PlusOne::restartIdle(double seconds)
{
    _idle.wait(seconds);
}

void PlusOne::desactivtedHelp()
{
    _commonLayout->help()->setTouchable(false);
}

void PlusOne::activatedHelp()
{
    _commonLayout->help()->setTouchable(true);
}

// Every frame: the drag test and the idle ladder.

void PlusOne::update(double elapsed)
{
    if (!_nodeGame) {
        return;
    }
    if (_startTouch && _alien != nullptr) {
        if (_alien->node().getBounds(this).intersects(_boundsFloor)) {
            GreenAlien* joining = _alien;
            // Cleared before the joining starts, so the next frame does not join the same martian
            // again. This happens as soon as the bounds meet, with the finger still down; the
            // child need not let go.
            statusTouchObjects(false, nullptr);
            joining->touchObject(_numAliens + 1);
            _operation = kSum;
            _counter->changeNumber(kSum);
            restartNunArryaAlien(joining->number());
        }
    }
    _delays.advance(elapsed);
}

bool PlusOne::idlePrompt(int rung)
{
    // Rung 0 shows the child the move and a later rung makes it for the child; which move it is
    // depends on the half the stand is in.
    const bool firstRung = rung == 0;
    if (_operation == kRest) {
        firstRung ? playHandOut() : playHelpedServe();
    } else {
        firstRung ? playMoveAll() : playHelpedMove();
    }
    return true;
}

void PlusOne::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (leaving()) {
        return;
    }
    if (GreenAlien* alien = martianOf(event.node())) {
        alien->touched(event);
    }
}

void PlusOne::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr || !_nodeGame) {
        return;
    }
    if (event.state()->id() == "happy") {
        _nodeGame->pulpo()->setState(kOwnerRestState, -1);
        _nodeGame->drakko()->setState(kOwnerRestState, -1);
    }
}

void PlusOne::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving() || !_nodeGame) {
        return;
    }
    const auto& tag = node->tag();
    if (tag == commonData().tag_common_back()) {
        openOrMenu("rides", [] { return base::make<Activity>(); });
    } else if (tag == commonData().tag_common_skip()) {
        tourEnd();
    } else if (tag == commonData().tag_common_help()) {
        playHelp();
    }
}

// The tour, the help and the idle steps.

void PlusOne::playTour()
{
    // The tour can end by its own finish or by the skip button; tourEnd() clears this, so the
    // second of the two does nothing.
    _touring = true;
    _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    _nodeGame->setTouchable(false);
    GreenAlien& alien4 = martian(4);
    base::Ref<velbric::core::Node> node(&alien4.node());
    common::Script& s = script();
    s.reset();
    s.audio(_data->audio_vo_ex11_howmanymartians());
    s.async()
        .audio(_data->audio_vo_ex11_movethemintoline())
        .handPosition(kHandInX, kHandInY)
        .handVisible()
        .handMove(static_cast<int>(kTourHomeX) + 11, static_cast<int>(kTourHomeY) - 18, kTourReach)
        .wait(kTourToMartian);
    s.call([&alien4] { alien4.walking(); });
    // The script moves just the node: alien_4 stays in state Floor and out of the line's lists, so
    // the tour leaves nothing to undo but its place and the sign.
    s.async()
        .handMove(static_cast<int>(kPositionX[0]) + 1, static_cast<int>(GreenAlien::kLineY) - kHelpHandAboveLine,
                  kTourCarry)
        .move(node, static_cast<int>(kPositionX[0]) + 1, static_cast<int>(GreenAlien::kLineY) + 2, kTourCarry)
        .wait(kTourCount);
    s.call([&alien4] { alien4.waiting(); });
    s.handInvisible().call([this] { _counter->changeNumber(kSum); }).wait(kTourAfterCount);
    s.audio(_data->audio_vo_ex11_nowyouhelp());
    s.onFinish([this] { tourEnd(); });
    s.play();
}

void PlusOne::tourEnd()
{
    if (!_touring) {
        return;
    }
    _touring = false;
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
    record().toured = true;
    _tutorial->stop();
    GreenAlien& alien4 = martian(4);
    if (alien4.node().x() != kTourHomeX) {
        alien4.walking();
    }
    _drag->fly(alien4.node(), {kTourHomeX, kTourHomeY}, {.seconds = kTourHomeSeconds}, false, [this, &alien4] {
        _nodeGame->setTouchable(true);
        alien4.waiting();
        resetTime();
    });
    // The tour counted one on the sign though no martian joined.
    _counter->resetNumbers();
}

// A voice already speaking would talk over the demonstration, so voices stop first. Help stays off
// while it plays and comes back in its finish, or through stopTutorial() when the child touches a
// martian before that.
void PlusOne::playHelp()
{
    shared::stopMedia(shared::media::kVoices);
    _counter->putNumber();
    desactivtedHelp();
    _idle.cancel();
    if (_operation == kRest) {
        playHandOut();
    } else {
        playMoveAll();
    }
}

void PlusOne::playMoveAll()
{
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex17_moveall10())
        .handPosition(248, 427)
        .handVisible()
        .handMove(999, 428, kSweepSeconds)
        .wait(kDemoSeconds);
    s.onFinish([this] {
        activatedHelp();
        resetTime();
    });
    s.play();
}

void PlusOne::playHandOut()
{
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex17_handout())
        .handPosition(512, 500)
        .handVisible()
        .handMove(static_cast<int>(kPositionX[0]), 394, kHandOutReach)
        .wait(kDemoSeconds);
    s.onFinish([this] {
        activatedHelp();
        resetTime();
    });
    s.play();
}

void PlusOne::playHelpedMove()
{
    if (_aliensFree.empty() || _numAliens >= kTotalAliens) {
        return;
    }
    GreenAlien& alien = martian(_aliensFree.front());
    // The number leaves the free list at once, but the place is just read here; touchObject()
    // takes it when the martian arrives. The scene is untouchable meanwhile, so no drag can take
    // that place first.
    restartNunArryaAlien(alien.number());
    const int x = static_cast<int>(kPositionX[static_cast<std::size_t>(_numAliens)]);
    base::Ref<velbric::core::Node> node(&alien.node());
    setTouchable(false);
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex18_letmehelpmoveone())
        .handPosition(kHandInX, kHandInY)
        .handVisible()
        .handMove(static_cast<int>(alien.node().x()), static_cast<int>(alien.node().y()), kHelpReach)
        .wait(kHelpCarryAt);
    s.call([&alien] { alien.walking(); });
    s.async()
        .handMove(x, static_cast<int>(GreenAlien::kLineY) - kHelpHandAboveLine, kHelpCarry)
        .move(node, x, static_cast<int>(GreenAlien::kLineY), kHelpCarry)
        .wait(kHelpJoinAt - kHelpCarryAt);
    s.call([this, &alien] { alien.touchObject(_numAliens); }).wait(kHelpCountAt - kHelpJoinAt);
    // Counted by the script, since no drag passed through update(). For the martian that fills the
    // line, this comes at 2.5 s, shortly before its 0.8 s of joy end and completeLine() resets
    // this script.
    s.handInvisible().call([this] { _counter->changeNumber(kSum); }).wait(kHelpMoveEnd - kHelpCountAt);
    s.onFinish([this] {
        setTouchable(true);
        restartIdle(kFirstIdle);
    });
    s.play();
}

void PlusOne::playHelpedServe()
{
    if (_aliensInLine.empty()) {
        return;
    }
    GreenAlien& alien = martian(_aliensInLine.back());
    base::Ref<velbric::core::Node> node(&alien.node());
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex18_letmehelpyougive())
        .handPosition(kHandInX, kHandInY)
        .handVisible()
        .handTarget(node, kHelpReach)
        .wait(kHelpServeAt);
    s.handInvisible().call([&alien] { alien.pushAlien(); }).wait(kHelpServeEnd - kHelpServeAt);
    s.onFinish([this] {
        if (_aliensInLine.empty()) {
            desactivtedHelp();
        }
    });
    s.play();
}

// The end of a stand and the next one.

void PlusOne::endStand(double delay)
{
    desactivtedHelp();
    // Put to 0 now and not in resetStand(): if the last two martians were served close together,
    // the second to walk off must find a low count, or it would start the end again.
    _numFinisAlien = 0;
    _idle.cancel();
    common::Script& s = script();
    s.reset();
    base::Ref<velbric::core::Node> cover = _nodeGame->tap();
    base::Ref<velbric::core::Node> back = _commonLayout->back();
    s.wait(delay + kCoverWait);
    s.setAlpha(cover, 0).setVisible(cover).fadeIn(cover, kCoverFade);
    // The cover is fully in at delay + 0.5 + 1.0 = delay + 1.5, so owner, martians and line change
    // out of sight.
    s.call([this] { resetStand(); });
    s.async().fadeOut(cover, kCoverFade).wait(kCoverFade);
    s.setInvisible(cover).wait(kLineAfterReset - kCoverFade);
    s.async().audio(_data->audio_vo_ex16_ifyouwanttoexplore()).wait(kBlinkAfterLine);
    s.call([back] {
        // Ends whatever was animating the button, so the blink starts from full; its four legs
        // take 4 x 0.2 = 0.8 s and end faded in.
        tween::killTweensOf(back.get());
        back->setAlpha(1);
    });
    s.fadeOut(back, kBlinkLeg).fadeIn(back, kBlinkLeg).fadeOut(back, kBlinkLeg).fadeIn(back, kBlinkLeg);
    s.wait(kAfterBlink);
    s.onFinish([this] { resetTime(); });
    s.play();
}

void PlusOne::resetStand()
{
    activatedHelp();
    _characterSelected = _characterSelected == kCottonCandy ? kPopcorn : kCottonCandy;
    showCharacter();
    // The martians go home before the line is filled: resetAlien() puts them on the grass with
    // touch on, then setUpLine() places the drawn ones with touch off. The other way round, the
    // line would be emptied again.
    for (const auto& alien : _martians) {
        alien->resetAlien();
    }
    setUpLine(true);
    _idle.setRung(0);
    _operation = kSum;
}

void PlusOne::beforeLeaving()
{
    // No prompt may start and no dragged martian may join once the scene is on its way out.
    _idle.cancel();
    statusTouchObjects(false, nullptr);
}

void PlusOne::onDispose()
{
    // _alien and _aliens are bare pointers to what _martians owns, so they are cleared first. The
    // martians fly by the stand's drag helper, so they go before it.
    _alien = nullptr;
    _aliens.clear();
    _martians.clear();
    _counter = nullptr;
    _drag = nullptr;
    _tutorial = nullptr;
    _nodeGame = nullptr;
    _commonLayout = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::rides
