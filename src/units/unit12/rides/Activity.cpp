/*
 * Runs the hub from which a child picks one of three rides. On the first visit of a run it plays a
 * guided tour; later visits speak one line and start the idle count, whose rungs lead from help,
 * to the way back, to opening the first ride unasked. Tour, help and prompts are timed sequences
 * on one shared script, so starting one replaces another. A tap builds the ride's scene while the
 * hub still shows, then speaks its name, and the end of that audio makes the switch. The
 * remembered tour outlives the scene, in the run's memory.
 */
#include "units/unit12/rides/Activity.h"

#include <algorithm>

#include "units/shared/RunMemory.h"
#include "units/unit12/game/numbercoaster/NumberCoaster.h"
#include "units/unit12/rides/PlusOne.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit12::rides {

namespace {

using common::CommonLayout;
using velbric::assets::AudioType;

/// What the hub remembers for the run.
struct HubRecord {
    // Set when the tour ends, is skipped or is cut short by choosing a ride; decides the opening
    // and the buttons of the next visit.
    bool toured = false;
};

// Returns a reference, so that setting the flag changes the run's own record and not a copy.
HubRecord& record()
{
    return shared::RunMemory::of(12).get<HubRecord>();
}

/// Where the hand starts, and the middle of each ride, design units.
constexpr int kHandStartX = 275;
constexpr int kHandStartY = 623;
struct Point {
    int x;
    int y;
};
constexpr Point kStand{258, 410};
constexpr Point kCoaster{466, 227};
constexpr Point kSlide{741, 362};
constexpr Point kStandTap{222, 400};

// The tour: each ride's ring lights 0.6 s after its line starts; the lines are 3.6, 2.8 and
// 2.8 s apart.
constexpr double kRingDelay = 0.6;
constexpr double kTourStandLine = 3.6;
constexpr double kTourRideLine = 2.8;
// Longer than kRingDelay: on the tour a ring lights 0.3 s before the hand arrives.
constexpr double kTourGlide = 0.9;

// The help: the hand glides to the stand in 0.6 s, to the others in 0.9 s.
constexpr double kHelpFirstGlide = 0.6;
constexpr double kHelpGlide = 0.9;
constexpr double kHelpHoldFirst = 0.8;   // ring 1 at 0.6 s, on to the coaster at 1.4 s
constexpr double kHelpHoldSecond = 0.8;  // ring 2 at 2.3 s, on to the slide at 3.1 s
constexpr double kHelpHoldLast = 1.0;    // ring 3 at 4.0 s, the end at 5.0 s

constexpr int kHomeBlinks = 4;

// The ladder's last step: the hand taps the stand at 0.9 s, its ring at 1.0 s, its name at 2.0 s,
// and the stand 0.2 s after the name.
constexpr double kStartGlide = 0.9;
// This and kStartName count from the start of the step, so the script waits for differences;
// kStartGlide and kStartLeave are plain durations.
constexpr double kStartRing = 1.0;
constexpr double kStartName = 2.0;
constexpr double kStartLeave = 0.2;

// A free function, because the base constructor needs the data before the members of Activity
// exist.
base::Ref<ActivityData> readData()
{
    return base::make<ActivityData>();
}

}  // namespace

Activity::Activity() : unit12::KidoraScene(readData())
{
    // The scene data again under its own type: _data and sceneData() share one object.
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
}

bool Activity::toured()
{
    return record().toured;
}

void Activity::onAddedToStage()
{
    // Built once, should the stage take the scene away and give it back.
    if (_nodeGame) {
        return;
    }
    _data->loadResources();
    // Every line starts inside a frame while the park moves (the tour's at once): their samples
    // are decoded beside the loop now rather than on each line's first play.
    for (const auto& asset : _data->getAudios()) {
        auto* audio = dynamic_cast<velbric::assets::Audio*>(asset.get());
        // Assets that are not Audio give null here and are passed over, as are sounds other than
        // voices.
        if (audio != nullptr && AudioType::isVoice(audio->type())) {
            audio->decodeAside();
        }
    }
    _nodeGame = _data->layout_activity();
    addNode(_nodeGame);
    _nodeGame->waterslide_waiting_loop()->play(-1);
    _nodeGame->rollercoaster_waiting_loop()->play(-1);
    _nodeGame->popcorn_shop_waiting_loop()->play(-1);
    // rideButton() reads _nodeGame, so the listeners can be set only once the layout above is in
    // place.
    for (Ride ride : {Ride::PlusOne, Ride::Coaster, Ride::Slide}) {
        velbric::ui::Button* button = rideButton(ride);
        button->setTouchListener(static_cast<velbric::core::Node*>(this));
        button->setTouchable(true);
    }

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    // The skip button belongs to the tour; tourEnd() or a chosen ride brings in home and help
    // instead.
    _commonLayout->setMode(toured() ? CommonLayout::MODE_HOME_HELP : CommonLayout::MODE_SKIP_TOP_LEFT);
    addNode(_commonLayout);
    setButtonsListener(this);

    unit12::KidoraScene::onAddedToStage();
    _data->audio_music_activity()->play(-1);
    // The idle count is not started beside the tour: tourEnd() does that, so no prompt talks over
    // it.
    if (!toured()) {
        playTour();
    } else {
        restartIdle();
        _data->audio_vo_ex1_letsexplorethefunpark()->play();
    }
}

// Made on first use, since it needs _commonLayout. The same script serves each sequence, which is
// why callers reset it before adding steps.
common::Script& Activity::script()
{
    if (!_tutorial) {
        _tutorial = base::make<common::Script>(this, _commonLayout);
    }
    return *_tutorial;
}

void Activity::playTour()
{
    common::Script& s = script();
    s.reset();
    // Outside an async block, so this line is heard to its end before the hand sets off.
    s.audio(_data->audio_vo_ex2_letsexplore());
    s.async()
        .audio(_data->audio_vo_ex2_taphereforplusone())
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .handMove(kStand.x, kStand.y, kTourGlide)
        .wait(kRingDelay);
    // The ring delay is already spent, so the wait is 3.6 - 0.6 = 3.0 s and the next line starts
    // 3.6 s after this one did.
    s.call([this] { showLine(Ride::PlusOne); }).wait(kTourStandLine - kRingDelay);
    s.call([this] { hideLines(); });
    s.async()
        .audio(_data->audio_vo_ex2_hereforthenumbercoaster())
        .handMove(kCoaster.x, kCoaster.y, kTourGlide)
        .wait(kRingDelay);
    s.call([this] { showLine(Ride::Coaster); }).wait(kTourRideLine - kRingDelay);
    s.call([this] { hideLines(); });
    s.async()
        .audio(_data->audio_vo_ex2_andhereforthewaterslide())
        .handMove(kSlide.x, kSlide.y, kTourGlide)
        .wait(kRingDelay);
    s.call([this] { showLine(Ride::Slide); }).wait(kTourRideLine - kRingDelay);
    s.onFinish([this] { tourEnd(); });
    s.play();
}

// Reached both when the script finishes and from the skip button, so it must also stop a script
// still under way and put out whichever ring is lit.
void Activity::tourEnd()
{
    restartIdle();
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    record().toured = true;
    if (_tutorial) {
        _tutorial->stop();
    }
    hideLines();
    _nodeGame->setTouchable(true);
}

void Activity::playHelp()
{
    shared::stopMedia(shared::media::kVoices);
    // The idle count stays off while the help runs; the finish step starts it again.
    _idle.cancel();
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex3_taponanarea())
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .handMove(kStand.x, kStand.y, kHelpFirstGlide)
        .wait(kHelpFirstGlide);
    s.call([this] { showLine(Ride::PlusOne); }).wait(kHelpHoldFirst);
    // This move is a step of its own, unlike the tour's: the script waits the 0.9 s out, so the
    // next ring lights as the hand arrives, at 0.6 + 0.8 + 0.9 = 2.3 s.
    s.call([this] { hideLines(); }).handMove(kCoaster.x, kCoaster.y, kHelpGlide);
    s.call([this] { showLine(Ride::Coaster); }).wait(kHelpHoldSecond);
    s.call([this] { hideLines(); }).handMove(kSlide.x, kSlide.y, kHelpGlide);
    s.call([this] { showLine(Ride::Slide); }).wait(kHelpHoldLast);
    s.onFinish([this] {
        hideLines();
        // Undoes the block idlePrompt() puts on the help button; after a tap on help itself it
        // changes nothing.
        _commonLayout->help()->setTouchable(true);
        restartIdle();
    });
    s.play();
}

void Activity::playGoBack()
{
    common::Script& s = script();
    s.reset();
    // The block lasts the longer of the line and the blinks (1.5 s).
    s.async().audio(_data->audio_vo_ex4_tapthisbuttontogoback()).blink(_commonLayout->home(), kHomeBlinks).wait();
    s.onFinish([this] {
        hideLines();
        _commonLayout->help()->setTouchable(true);
        restartIdle();
    });
    s.play();
}

void Activity::playLetsStart()
{
    common::Script& s = script();
    s.reset();
    s.async()
        .audio(_data->audio_vo_ex5_letsstart())
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .handMove(kStandTap.x, kStandTap.y, kStartGlide)
        .wait(kStartGlide);
    // The glide took 0.9 s, so 1.0 - 0.9 leaves 0.1 s between the tap and its ring.
    s.async().handClick().wait(kStartRing - kStartGlide);
    s.call([this] { showLine(Ride::PlusOne); }).wait(kStartName - kStartRing);
    s.audio(_data->audio_vo_ex5_plusoneminusone()).wait(kStartLeave);
    // No ride was tapped, so _chosen is empty and open() builds the scene itself. This step takes
    // the place of a finish handler.
    s.call([this] { open(Ride::PlusOne); });
    s.play();
}

void Activity::restartIdle()
{
    _idle.reset(false);
}

void Activity::update(double elapsed)
{
    _delays.advance(elapsed);
}

bool Activity::idlePrompt(int rung)
{
    // Help cannot be tapped during a prompt. The first two rungs give it back when they finish;
    // the last goes on to open a ride.
    _commonLayout->help()->setTouchable(false);
    switch (rung) {
        case 0:
            playHelp();
            break;
        case 1:
            playGoBack();
            break;
        default:
            playLetsStart();
            break;
    }
    return true;
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    const Ride ride = rideOf(event.node());
    // Ride{} stands for no ride: the touch was on some other node.
    if (ride == Ride{} || leaving()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    // Pressing only lights the ring and silences voices; the choice is made on release, and while
    // _chosen is set further releases are ignored, so one ride is built.
    if (touch.isBegan()) {
        shared::stopMedia(shared::media::kVoices);
        _idle.cancel();
        hideLines();
        showLine(ride);
    } else if (touch.isEnded() && _chosen == Ride{}) {
        // Made first, while the hub shows: a ride whose files cannot be read leaves it as it was.
        _next = makeScreen("ride", [this, ride] { return makeRide(ride); });
        // _chosen is still empty here, so another tap can try again.
        if (!_next) {
            return;
        }
        // Left running, the script would go on moving the hand and changing rings while the ride's
        // name is spoken.
        if (_tutorial && _tutorial->playing()) {
            _tutorial->stop();
        }
        record().toured = true;
        // Must be set before the name plays: onAudioEvent() drops events while it is empty and
        // opens the ride it holds.
        _chosen = ride;
        _nodeGame->setTouchable(false);
        _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
        _commonLayout->setTouchable(false);
        base::Ref<velbric::assets::Audio> name = ride == Ride::PlusOne   ? _data->audio_vo_ex5_plusoneminusone()
                                                 : ride == Ride::Coaster ? _data->audio_vo_ex5_numbercoaster()
                                                                         : _data->audio_vo_ex5_waterslide();
        name->setListener(this);
        name->play();
    }
}

// A name cut short counts like one heard out; waiting for FINISH alone would leave the hub with
// its touches off after a stop.
void Activity::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (_chosen == Ride{} ||
        (event.type() != velbric::assets::AudioEvent::STOP && event.type() != velbric::assets::AudioEvent::FINISH)) {
        return;
    }
    open(_chosen);
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    // Skip and help start the count again, through tourEnd() and the end of the help; home leaves
    // the hub.
    _idle.cancel();
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving()) {
        return;
    }
    const auto& tag = node->tag();
    if (tag == commonData().tag_common_home()) {
        leaveToMenu();
    } else if (tag == commonData().tag_common_skip()) {
        tourEnd();
    } else if (tag == commonData().tag_common_help()) {
        playHelp();
    }
}

// Takes the scene made at the tap if it fits the chosen ride, and otherwise builds one now, as
// when the ladder opens the first ride.
void Activity::open(Ride ride)
{
    if (leaving()) {
        return;
    }
    // Emptied before leaving, so that onDispose() cannot dispose the ride that is about to be
    // shown.
    base::Ref<kidora::KidoraScene> made = std::move(_next);
    _next = nullptr;
    if (made && _chosen == ride) {
        leaveFor(std::move(made));
        return;
    }
    if (made) {
        made->dispose();  // Another ride's: never shown.
    }
    if (shared::UnitScene::open("ride", [this, ride] { return makeRide(ride); }) == Opened::CannotBeRead) {
        // The tour's own opening: the hub answers again.
        _chosen = Ride{};
        hideLines();
        _nodeGame->setTouchable(true);
        _commonLayout->setTouchable(true);
    }
}

// The slide is returned after the switch, so Ride{} would yield it too: callers must pass a real
// ride. rideButton() works the same way.
base::Ref<kidora::KidoraScene> Activity::makeRide(Ride ride)
{
    switch (ride) {
        case Ride::PlusOne:
            return base::make<PlusOne>();
        case Ride::Coaster:
            return base::make<game::numbercoaster::NumberCoaster>();
        case Ride::Slide:
            break;
    }
    return base::make<waterslide::GameWaterSlide>(nullptr);
}

// Adds a ring without putting out the others, so moving from ride to ride needs hideLines() first.
void Activity::showLine(Ride ride)
{
    switch (ride) {
        case Ride::PlusOne:
            _nodeGame->line_01()->setVisible(true);
            break;
        case Ride::Coaster:
            _nodeGame->line_02()->setVisible(true);
            break;
        case Ride::Slide:
            _nodeGame->line_03()->setVisible(true);
            break;
    }
}

void Activity::hideLines()
{
    _nodeGame->line_01()->setVisible(false);
    _nodeGame->line_02()->setVisible(false);
    _nodeGame->line_03()->setVisible(false);
}

velbric::ui::Button* Activity::rideButton(Ride ride) const
{
    switch (ride) {
        case Ride::PlusOne:
            return _nodeGame->btn_plusone().get();
        case Ride::Coaster:
            return _nodeGame->btn_numbercoast().get();
        case Ride::Slide:
            break;
    }
    return _nodeGame->btn_waterslide().get();
}

Activity::Ride Activity::rideOf(const velbric::core::Node* button) const
{
    // Without a layout, before it is built or after disposal, there are no buttons to compare, and
    // rideButton() would use a null _nodeGame.
    if (!_nodeGame || button == nullptr) {
        return Ride{};
    }
    for (Ride ride : {Ride::PlusOne, Ride::Coaster, Ride::Slide}) {
        if (button == rideButton(ride)) {
            return ride;
        }
    }
    return Ride{};
}

void Activity::onDispose()
{
    // Holds a scene only if the hub goes before the ride's name has ended; open() has already
    // emptied it otherwise.
    if (_next) {
        _next->dispose();  // Never shown: its scene data goes now rather than with the pool.
        _next = nullptr;
    }
    _tutorial = nullptr;
    _nodeGame = nullptr;
    _commonLayout = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::rides
