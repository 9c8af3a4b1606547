/*
 * Runs a scene where pictures on a sliding blackboard can be tapped to hear their word or dragged
 * off the board to play their video. A touch goes through `onTouchEvent` to a press, a move and an
 * end; a drop outside the region flies to the mouth, and `swallowed` slides the board out. The
 * board comes home by `bareSlideIn` when a video finishes, or by `slide` from the menu button.
 * Slides and flights hold touch on `_main` off until they are done. Once `_quiet` is set on
 * leaving, late slide, video and touch callbacks do nothing.
 */
#include "units/shared/mathmachine/MathMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "base/Error.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/SoundsAside.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"

namespace units::shared::mathmachine {

using base::make;
using base::Ref;
using common::CommonLayout;
using common::Script;
using velbric::animator::Animator;
using velbric::assets::Audio;
using velbric::assets::VideoEvent;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

namespace {

// A tap: the picture grows to full size, stays, and shrinks back to its resting scale.
constexpr double kGrow = 0.2;
// This and the next time count from the press, not from the end of the growth: full size at 0.2 s,
// held to 2.2 s, at rest by 2.3 s.
constexpr double kTapHold = 2.2;
constexpr double kTapEnd = 2.3;
constexpr double kShrink = 0.1;
// Limits of a dropped picture's place in the pictures' group.
constexpr float kDropMinX = 42;
constexpr float kDropMaxX = 358;
constexpr float kDropMinY = 45;
constexpr float kDropMaxY = 505;
// The machine's language button moves this far left of its place in the overlay.
constexpr float kLanguageShift = 50;
// Where the hand starts its demonstrations, and where it leaves to after one.
constexpr int kHandStartX = 512;
constexpr int kHandStartY = 384;
constexpr int kHandAwayY = -300;
constexpr double kHandGlide = 0.5;
// The hand and the picture's copy are both given this time for the way to the mouth, so that they
// travel together.
constexpr double kFlight = 0.75;

// Finds a node the scene can't do without. A missing one stops the build here with its id in the
// message, instead of failing later wherever the empty reference is first used.
template <class T>
Ref<T> child(NodeGroup& group, std::string_view id)
{
    auto node = base::cast<T>(group.getNodeById(id));
    if (!node) {
        throw base::NullReference("MathMachine.onAddedToStage()", "layout node missing", std::string(id));
    }
    return node;
}

/// Brings `node`'s x to `x` in `duration` from where it stands; the animator must be stopped.
void slideTo(Node& node, float x, double duration)
{
    auto& animator = node.animator();
    // The key at 0 pins the move to where the node stands now, so a slide that takes over from
    // another halfway goes on without a jump.
    animator.x().addKeyframe(0, node.x());
    animator.x().addKeyframe(duration, x);
}

// Gives both axes the same key, so the picture keeps its proportions. Keys add to those the
// animator already has, which is why the callers reset it before the first one.
void scaleKeys(AnimationNode& node, double time, double value)
{
    auto& animator = node.animator();
    animator.scaleX().addKeyframe(time, value);
    animator.scaleY().addKeyframe(time, value);
}

}  // namespace

// The content is chosen by the language kept in the unit's memory, so a visit opens in the
// language the last one was left in.
MathMachine::MathMachine(const MathMachineRow& row)
    : MathMachine(row, row.content(MathMachineMemory::of(row.unit).locale))
{
}

// Only the `data` member of `content` is moved into the base, so `videosData` can still be read
// after it.
MathMachine::MathMachine(const MathMachineRow& row, MathMachineContent content)
    : UnitScene(row.unit, row.common, std::move(content.data), false, ONREMOVE_STOP_DISPOSE),
      _row(row),
      _videosData(content.videosData),
      _drag(*this, *this)
{
    // Each picture needs a slot of its own, so the catalogue can't be larger than the board. An
    // empty catalogue is accepted: all slots are then hidden.
    if (_videosData == nullptr || _videosData->size() > static_cast<std::size_t>(kSlots)) {
        throw base::ArgumentError("MathMachine()", "a catalogue of 0 to 20 pictures is needed");
    }
    setLeavingStops(0);  // What plays goes with the video node, or stays under the white fade.
}

// Slots count from 1 here, as their layout ids do: `slot(1)` is `btn_video01`, at index 0 of the
// array.
const Ref<AnimationNode>& MathMachine::slot(int n) const
{
    return base::at(_slots, static_cast<std::size_t>(n - 1), "MathMachine slots");
}

Ref<Audio> MathMachine::audio(std::string_view id) const
{
    return base::cast<Audio>(data().getAudioById(id));
}

velbric::assets::VideoTexture& MathMachine::returnVideo() const
{
    auto video = base::cast<velbric::assets::VideoTexture>(data().getVideoTextureById("vuelta_mqmippo_mm"));
    return *video;
}

// Finds a slot's catalogue entry through the index that `onAddedToStage` stored as its user
// object. The cast matches the exact type, so the value stored must stay a `std::size_t`; an `int`
// would be refused here as not a picture.
const VideoData& MathMachine::record(const Node& slot) const
{
    const auto* index = std::any_cast<std::size_t>(&slot.userObject());
    if (index == nullptr) {
        throw base::ArgumentError("MathMachine.record()", "not a picture of the board", slot.id());
    }
    return base::at(*_videosData, *index, "MathMachine catalogue");
}

// Cuts a drop to whole units and keeps it within the limits, so a picture let go near the edge is
// still wholly reachable: (400.7, 30.2) becomes (358, 45).
std::pair<float, float> MathMachine::dropPlace(float x, float y)
{
    return {std::clamp(std::trunc(x), kDropMinX, kDropMaxX), std::clamp(std::trunc(y), kDropMinY, kDropMaxY)};
}

void MathMachine::onAddedToStage()
{
    // The nodes are built once for the scene's life; a second arrival on the stage would otherwise
    // add the layouts and start the music again.
    if (_built) {
        return;
    }
    _built = true;
    // The video's node is added before the layout, so the board and the machine lie over the
    // video.
    _videoNode = make<NodeGroup>();
    addNode(_videoNode);
    data().loadResources();
    _main = base::cast<NodeGroup>(data().getLayoutById("main"));
    addNode(_main);
    audio("music_mathmachine")->play(-1);

    _board = child<NodeGroup>(*_main, "blackboard");
    _videos = child<NodeGroup>(*_board, "videos");
    _region = child<Node>(*_videos, "region");
    _menu = child<Button>(*_main, "menu");
    _loading = child<AnimationNode>(*_main, "loading");
    _videoGroup = child<NodeGroup>(*_main, "video");

    // Places outlive the visit. On the first one the list is empty and each slot adds its layout
    // place in index order, so an entry's position in the list is its catalogue index; on later
    // ones the slots are put back where the child left them.
    auto& positions = memory().videoPositions;
    for (int n = 1; n <= kSlots; ++n) {
        char id[16];
        // The two digits match the layout's ids, and the longest, `btn_video20`, takes 12 of the
        // 16 characters with its end mark.
        std::snprintf(id, sizeof id, "btn_video%02d", n);
        auto& slot = _slots[static_cast<std::size_t>(n - 1)] = child<AnimationNode>(*_videos, id);
        const auto index = static_cast<std::size_t>(n - 1);
        if (index < _videosData->size()) {
            slot->setAnimation((*_videosData)[index].icon());
            slot->setUserObject(index);
            slot->setTouchListener(static_cast<Node*>(this));
            slot->setVisible(true);
            if (index < positions.size()) {
                slot->setPosition(positions[index].x, positions[index].y);
            } else {
                positions.push_back({slot->x(), slot->y()});
            }
        } else {
            slot->setVisible(false);
        }
    }
    // The board has to start away from `kBoardIn`, since `slide(true)` does nothing for a board
    // that is already there.
    _board->setX(kBoardOut);
    // The region is not meant to be seen: it serves to measure where a dropped picture lands.
    _region->setAlpha(0);
    _loading->seekAndStop(0);

    commonKit().loadResources();
    _commonLayout = base::cast<CommonLayout>(commonKit().getLayoutById("all"));
    if (!_commonLayout) {
        throw base::NullReference("MathMachine.onAddedToStage()", "the unit's common overlay is missing");
    }
    // The overlay may come without a language button, so it is tested here and again after each
    // slide.
    if (auto& language = _commonLayout->locale_top_center()) {
        language->setX(language->x() - kLanguageShift);
    }
    _commonLayout->setMode(CommonLayout::MODE_HOME);
    addNode(_commonLayout);
    setButtonsListener(this);
    decodeFirstLinesAside();
    UnitScene::onAddedToStage();
}

void MathMachine::decodeFirstLinesAside()
{
    // The board's slide, the idle prompt and, on the first visit, the tutorial's lines start
    // within a frame of a script or an animator: decoded there, each cost 2 to 4 ms of the main
    // thread's frame in the first seconds. Decoded on workers from here, while the screen fades in.
    std::vector<Ref<Audio>> lines{audio("sfx_whiteboardsliding"), audio("vo_mtm4_taponapicture"),
                                  audio("vo_mtm1_toseeavideo")};
    // Later visits don't play the tutorial, so its lines are not decoded for them and take no
    // memory.
    if (memory().showTutorial) {
        lines.insert(lines.end(), {base::ref(_menu->audio()), audio("vo_mm1_tapapicture"), audio("sfx_suction"),
                                   audio("vo_mm1_tapthisbutton")});
        if (!_videosData->empty()) {
            lines.push_back(_videosData->front().audio());
        }
    }
    game::decodeLinesAside(lines);
}

void MathMachine::onFadedIn()
{
    if (_quiet) {
        return;
    }
    // The tutorial slides the board in as one of its own steps; without it the slide is asked for
    // directly.
    if (memory().showTutorial) {
        buildTutorial();
        _tutorial->play();
        // Cleared as soon as the tutorial starts, not when it ends, so one that is cut short by a
        // touch or by leaving does not come back on the next visit.
        memory().showTutorial = false;
    } else {
        slide(true, nullptr);
    }
}

// Moves the board with its sound and changes the video to match. Sliding in, the return video
// starts only once the board is home; sliding out, the picture's video starts at once, behind the
// moving board. `videoSelected` must be a picture of the board when sliding out and is not read
// when sliding in.
void MathMachine::slide(bool slideIn, AnimationNode* videoSelected)
{
    if (_quiet) {
        return;
    }
    auto& animator = _board->animator();
    if (_bareSlide && animator.playing()) {
        // The board is still coming home after a video's end: that move gives way, and this slide
        // goes on from where the board stands (else a picture swallowed meanwhile would leave the
        // layout untouchable for good).
        animator.stop(true);
        _bareSlide = false;
    } else if (slideIn ? _board->x() == kBoardIn : _board->x() != kBoardIn) {
        // A board already in has no way in to go, and one that is not in can't be sent out. The
        // return comes before touch is turned off, because no timer would be started to turn it on
        // again.
        return;
    }
    animator.reset();
    _main->setTouchable(false);
    if (slideIn) {
        audio("sfx_whiteboardsliding")->play();
        slideTo(*_board, kBoardIn, kSlide);
        // No video has been chosen before the first slide in, so there is none to return from.
        if (_video) {
            animator.addFinishScript(this, [this] {
                if (_quiet) {
                    return;
                }
                // The old video loses its listener before it is stopped, so that nothing it still
                // reports can reach `onVideoEvent` and move the board again.
                _video->setListener(nullptr);
                _video->stop(true);
                _video = base::ref<velbric::assets::Video>(&returnVideo());
                playVideo(1);
            });
        }
        buildIdle();
        // During the tutorial the idle prompt is built but kept still; the touch that ends the
        // tutorial also restarts the prompt when the finger lifts.
        if (!_tutorial) {
            _idle->play(false, false);
        }
    } else {
        _commonLayout->setMode(CommonLayout::MODE_HOME);
        // The prompt's hand and copy belong to a board that stands still, so the prompt goes
        // before the board moves.
        dropIdle();
        audio("sfx_whiteboardsliding")->play();
        slideTo(*_board, kBoardOut, kSlide);
        if (_video) {
            _video->setListener(nullptr);
            _video->stop(true);
        }
        _video = record(*videoSelected).video(memory().locale);
        playVideo(0);
        // The picture was made invisible while its copy flew. It comes back only when the board
        // has gone out, so the child does not see it reappear; the script holds its own reference
        // to the slot until then.
        animator.addFinishScript(this, [picture = Ref<AnimationNode>(videoSelected)] { picture->setAlpha(1); });
    }
    // The timer of an earlier slide must not give touch back in the middle of this one.
    if (_slideTimer) {
        _slideTimer->reset();
    }
    _slideTimer = make<Animator>();
    // The timer lasts as long as the board's move, so touch and the overlay's buttons come back as
    // the board arrives.
    _slideTimer->addScript(kSlide, this, [this, slideIn] {
        if (_quiet) {
            return;
        }
        _main->setTouchable(true);
        // The language can be changed only with the board in; with a video on, just the home
        // button is offered.
        _commonLayout->setMode(slideIn ? CommonLayout::MODE_HOME | CommonLayout::MODE_LOCALE_TOP_CENTER
                                       : CommonLayout::MODE_HOME);
        if (auto& language = _commonLayout->locale_top_center()) {
            language->setSelected(memory().locale == "es");
        }
    });
    _slideTimer->play();
    animator.play();
    skipNextFrame();
}

// Shows `_video` behind the loading picture, which stands at `loadingFrame` and stays until
// `update` finds the video running. The caller has already taken the listener off the video
// before, so one video at a time reports to the scene.
void MathMachine::playVideo(std::int32_t loadingFrame)
{
    _loading->seekAndStop(loadingFrame);
    _loading->setVisible(true);
    _video->setListener(this);
    showVideo(*_videoNode, *_video);
}

// Brings the board home after a video without the rest of `slide`: there is no sound, no return
// video and no change to touch. `_bareSlide` marks the move as one that `slide` may break into,
// and is cleared when the board arrives.
void MathMachine::bareSlideIn()
{
    auto& animator = _board->animator();
    animator.stop(true);
    slideTo(*_board, kBoardIn, kSlide);
    _bareSlide = true;
    animator.addFinishScript(this, [this] { _bareSlide = false; });
    animator.play();
}

void MathMachine::update(double elapsed)
{
    UnitScene::update(elapsed);
    if (_quiet || !_built || !_video) {
        return;  // After home the video node may be gone already.
    }
    if (_video->time() >= _video->duration() && _main->touchable()) {
        _videoGroup->removeNodes(true);
        _loading->seekAndStop(0);
        _loading->setVisible(true);
    }
    // The picture waits for the video's own clock to pass `kSilent`, not for the call that started
    // it, so a slow start stays covered; the sound comes up in the same step.
    if (_loading->visible() && _video->time() > kSilent) {
        _video->setVolume(1);
        _loading->setVisible(false);
    }
}

void MathMachine::onVideoEvent(const VideoEvent& event)
{
    if (_quiet || event.type() != VideoEvent::FINISH) {
        return;
    }
    if (auto* video = event.video()) {
        // A finished video stops reporting, so one end sends the board home once.
        video->setListener(nullptr);
    }
    bareSlideIn();
}

void MathMachine::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* slot = dynamic_cast<AnimationNode*>(event.node());
    if (_quiet || slot == nullptr || event.touchCount() == 0) {
        return;
    }
    const auto& touch = event.touch();
    // A touch on a picture ends the tutorial for good, and the same touch then goes on as a normal
    // press.
    if (_tutorial) {
        dropTutorial(true);
    }
    // The prompt stops at the press, before the picture is animated or hidden, and its waits begin
    // again from the lift.
    if (_idle) {
        if (touch.isBegan()) {
            _idle->skip(false);
        } else if (touch.isEnded()) {
            _idle->restart(false, false);
        }
    }
    if (touch.isBegan()) {
        touchBegan(*slot, touch);
    } else if (touch.isMoved() && _drag.pressed()) {
        touchMoved(touch);
    } else if (touch.isEnded() && _drag.pressed()) {
        touchEnded();
    }
}

// Handles two kinds of press. A new picture sends the one before back to rest, stops its word,
// then grows and says its own. The picture already in hand stays large for a fresh hold and does
// not say its word again.
void MathMachine::touchBegan(AnimationNode& slot, const velbric::core::Touch& touch)
{
    // Runs when the picture has shrunk back. A finger that stayed down all that time, 2.3 s for a
    // new picture, can no longer start a drag, because `onTouchEvent` finds no press.
    auto done = [this] {
        _dragVideo = nullptr;
        _drag.forgetPress();
    };
    if (&slot != _dragVideo.get()) {
        if (_dragVideo) {
            _dragVideo->animator().reset();
            // Starts from the scale the picture has now, as it may have been left while still
            // growing.
            scaleKeys(*_dragVideo, 0, _dragVideo->scaleX());
            scaleKeys(*_dragVideo, kShrink, kRestScale);
            _dragVideo->animator().play();
            record(*_dragVideo).stopAudio();
        }
        _dragVideo = base::ref(&slot);
        slot.toFront();
        _drag.press(touch);
        auto& animator = slot.animator();
        animator.reset();
        scaleKeys(slot, 0, slot.scaleX());
        scaleKeys(slot, kGrow, 1);
        scaleKeys(slot, kTapHold, 1);
        scaleKeys(slot, kTapEnd, kRestScale);
        animator.addFinishScript(this, done);
        animator.play();
        record(slot).playAudio();
    } else {
        slot.setScale(1);
        auto& animator = slot.animator();
        animator.reset();
        scaleKeys(slot, 0, 1);
        // There is no growth this time, so both times come 0.2 s earlier: held to 2.0 s and at
        // rest by 2.1 s.
        scaleKeys(slot, kTapHold - kGrow, 1);
        scaleKeys(slot, kTapEnd - kGrow, kRestScale);
        animator.addFinishScript(this, done);
        animator.play();
        _drag.press(touch);
    }
}

void MathMachine::touchMoved(const velbric::core::Touch& touch)
{
    if (!_dragVideo) {
        return;
    }
    // Nothing is carried yet: until the finger has pulled as far as `kDragDistance`, the press may
    // still turn out to be a tap.
    if (_drag.node() == nullptr) {
        if (!_drag.pulled(touch, kDragDistance)) {
            return;
        }
        // The tap's animation has to end here, as its finish script would let go of `_dragVideo`
        // in the middle of the drag.
        _dragVideo->animator().reset();
        // The slot stays in its place unseen, while a copy is carried. The copy is taken after
        // this and is made visible again below.
        _dragVideo->setAlpha(0);
        _dragClone = _dragVideo->duplicateAs<AnimationNode>();
        _dragClone->setScale(1);
        const auto at = touch.getLocation(*this);
        _dragClone->setPosition(at.x, at.y);
        _dragClone->setAlpha(1);
        // The copy goes into the layout and not into the board, so it can be carried off the board
        // and does not move with it.
        _main->addNode(_dragClone);
        _drag.pickUp(_dragClone, touch, Follow::AtFinger);
    } else {
        _drag.follow(touch);
    }
}

void MathMachine::touchEnded()
{
    _drag.forgetPress();
    const auto carried = _drag.release();
    if (!carried || carried != _dragClone || !_dragVideo) {
        return;  // A tap: its animation runs on.
    }
    auto slot = _dragVideo;
    // The hidden slot is put to its resting scale now, since its animation was stopped while it
    // was large and either way out shows it again.
    _dragVideo->setScale(kRestScale);
    _dragClone->setScale(kRestScale);
    // The layout lies at the scene's origin: the copy's place in it is a point of the scene.
    const velbric::display::Point at{_dragClone->x(), _dragClone->y()};
    // The region counts from its own origin, as wide and high as it is, whatever its picture's
    // bounds: a drop at its x 0 lands, one at its width does not.
    const auto local = _drag.localTo(*_region, at);
    if (velbric::display::Rectangle{0, 0, _region->width(), _region->height()}.contains(local)) {
        const auto [x, y] = dropPlace(local.x, local.y);
        slot->setPosition(x, y);
        // Kept in the unit's memory, from which the next visit sets the pictures' places.
        base::at(memory().videoPositions, static_cast<std::size_t>(record(*slot).index()), "picture places") = {x, y};
        slot->setAlpha(1);
        _dragVideo = nullptr;
        _dragClone->dispose();
        _dragClone = nullptr;
        return;
    }
    // Touch stays off for the flight, so no second picture can be picked up meanwhile; the slide
    // that follows, or `swallowed` if there is none, gives it back.
    _main->setTouchable(false);
    auto clone = _dragClone;
    // The callback holds its own references to the copy and the slot, so it works on this flight's
    // pair whatever the members point to by then.
    _drag.fly(*clone, {kMouthX, kMouthY}, {.speed = swallowSpeed(clone->x())}, false, [this, clone, slot] {
        audio("sfx_suction")->play();
        clone->dispose();
        if (_dragClone == clone) {
            _dragClone = nullptr;
        }
        swallowed(slot);
    });
}

void MathMachine::swallowed(const Ref<AnimationNode>& slot)
{
    if (_quiet) {
        return;
    }
    slide(false, slot.get());
    if (!_main->touchable() && !_board->animator().playing()) {
        // The slide could not start (the board was neither in nor coming home): give touch back
        // and the picture with it, rather than leaving the board frozen.
        _main->setTouchable(true);
        slot->setAlpha(1);
    }
    _dragVideo = nullptr;
}

void MathMachine::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (_quiet || button == nullptr) {
        return;
    }
    if (button == _menu.get()) {
        // The menu button does nothing for the child while the tutorial runs; the tutorial presses
        // it itself at its end.
        if (_tutorial) {
            return;
        }
        if (_idle) {
            _idle->skip(false);
            _idle->restart(false, false);
        }
        // A board that is already home needs no slide, so the press then only restarts the prompt.
        if (_board->x() > kBoardIn) {
            slide(true, nullptr);
            skipNextFrame();
        }
    } else if (button->tag() == "common_home") {
        leaveToMenu();
    } else if (_commonLayout && button == _commonLayout->locale_top_center().get()) {
        // The tutorial is stopped before its sounds are reloaded and plays again once they are in
        // the new language.
        if (_tutorial) {
            _tutorial->skip(false);
        }
        auto& locale = memory().locale;
        // `locale` refers to the unit's memory, so the change also decides the language of the
        // next picture's video and of the next visit.
        locale = locale == "es" ? "en" : "es";
        data().reloadLocale(locale);
        audio("vo_ex3_language")->play();
        if (_tutorial) {
            _tutorial->play();
        }
    }
}

void MathMachine::beforeLeaving()
{
    // Both scripts go first, while all the nodes that their skip steps put right are still in
    // place.
    dropTutorial(true);
    dropIdle();
    if (_row.leaving == Leaving::DropVideo) {
        _videoNode->removeFromParent(true);
        stopMedia(media::kVideos);
    }
    // From here on the frame step, the slides' ends, the timers and the video events leave the
    // scene alone: the video node may be gone.
    _quiet = true;
    if (_video) {
        _video->setListener(nullptr);
    }
}

// Skips the tutorial and, with `clear`, lets go of it. The member is emptied before the skip, so
// whatever the skip sets off already finds no tutorial; the local reference keeps the script alive
// until it has been reset.
void MathMachine::dropTutorial(bool clear)
{
    if (!_tutorial) {
        return;
    }
    auto tutorial = _tutorial;
    if (clear) {
        _tutorial = nullptr;
    }
    tutorial->skip(clear);
    if (clear) {
        tutorial->reset();
    }
}

// Works as `dropTutorial` does with `clear`. The local reference matters most when the prompt's
// own last step calls `slide`, which drops the prompt while it is still running.
void MathMachine::dropIdle()
{
    if (auto idle = _idle) {
        _idle = nullptr;
        idle->skip();
        idle->reset();
    }
}

// Gives a slot's place in the layout, in whole units as the script's steps take them. It reads the
// board's x at the moment of the call, and the scripts are built before the board's slide in
// begins.
std::pair<int, int> MathMachine::startPoint(const AnimationNode& slot) const
{
    return {static_cast<int>(_board->x() + slot.x() + kCopyOffsetX), static_cast<int>(slot.y() + kCopyOffsetY)};
}

// The copy is untouchable, so the hand's demonstration can't be dragged, and it has no place on
// screen until `putCopy` adds it.
Ref<AnimationNode> MathMachine::flyingCopy(const AnimationNode& slot) const
{
    auto copy = slot.duplicateAs<AnimationNode>();
    copy->setTouchable(false);
    return copy;
}

void MathMachine::putCopy(const Ref<AnimationNode>& copy, std::pair<int, int> at, bool shown)
{
    copy->setScale(1);
    copy->setTouchable(false);
    copy->setVisible(shown);
    copy->setPosition(static_cast<float>(at.first), static_cast<float>(at.second));
    // The prompt shows the same copy twice and takes it out in between, so it is added only when
    // it has no parent; otherwise it just moves.
    if (copy->parent() == nullptr) {
        _main->addNode(copy);
    }
}

void MathMachine::buildTutorial()
{
    _tutorial = make<Script>(this, _commonLayout);
    auto& s = *_tutorial;
    const auto& first = slot(1);
    const auto& shown = slot(_row.tutorialSlot);
    _dragClone = flyingCopy(*shown);
    const auto start = startPoint(*shown);
    // The steps hold this reference and not `_dragClone`, which a later drag replaces with a copy
    // of its own.
    const auto clone = _dragClone;
    const Ref<Audio> click = base::ref(_menu->audio());
    const Ref<Audio> word = base::at(*_videosData, 0, "MathMachine catalogue").audio();
    const double wordLength = word ? word->duration() : 0;

    s.blinkAlpha(_menu);
    if (click) {
        s.audio(click);
    }
    // The board is brought in by the menu button's blink and click, and the wait lasts as long as
    // the slide, so the hand points at pictures that stand still.
    s.call([this] { slide(true, nullptr); })
        .wait(kSlide)
        .audio(audio("vo_mm1_tapapicture"))
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .handTarget(first, kHandGlide)
        .handClick()
        .scale(first, 1, kGrow)
        .async();
    if (word) {
        s.audio(word);
    }
    // The picture stays large until its word is over, but for at least 2 s: a word of 1.2 s gives
    // 2 s, one of 3.1 s gives 3.1 s, and a missing word counts as 0.
    s.wait(std::max(2.0, wordLength))
        .scale(first, kRestScale, kShrink)
        .audio(audio("vo_mtm1_toseeavideo"))
        .handTarget(shown, kHandGlide)
        .handClick()
        .setAlpha(shown, 0)
        .call([this, clone, start] { putCopy(clone, start, true); });
    // The row decides whether the suction sound goes with the flight or follows once the copy has
    // reached the mouth.
    if (_row.suction == Suction::WithFlight) {
        s.async()
            .handMove(kMouthX, kMouthY, kFlight)
            .move(clone, kMouthX, kMouthY, kFlight)
            .async()
            .audio(audio("sfx_suction"))
            .wait();
    } else {
        s.async().handMove(kMouthX, kMouthY, kFlight).move(clone, kMouthX, kMouthY, kFlight).wait();
        s.audio(audio("sfx_suction"));
    }
    s.call([clone] { clone->removeFromParent(); })
        .handInvisible()
        .wait(0.25)
        .call([this, shown] { slide(false, shown.get()); })
        .async()
        .handMove(static_cast<int>(kMouthX), kHandAwayY, kHandGlide)
        .wait(_row.tutorialPause)
        .call([this] {
            // The video started by the slide out has run for `tutorialPause`; it is held here
            // while the hand shows the button that brings the board back.
            if (_video) {
                _video->pause(true);
            }
        })
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .async()
        .blinkAlpha(_menu)
        .handTarget(_menu, kHandGlide)
        .audio(audio("vo_mm1_tapthisbutton"))
        .wait()
        .async()
        .handClick();
    if (click) {
        s.audio(click);
    }
    s.wait();
    // A skip can come at any step, so it undoes all that the steps may have left half done: a menu
    // button in mid-blink, an enlarged picture, a hidden one and a copy in flight.
    s.onSkip([this, first, shown, clone] {
        _menu->setAlpha(1);
        first->setScale(kRestScale);
        shown->setAlpha(1);
        clone->removeFromParent();
    });
    s.onFinish([this] {
        // Has to come before the click, because `onActionEvent` ignores the menu button as long as
        // there is a tutorial.
        _tutorial = nullptr;
        _menu->doClick();
    });
}

// Builds the prompt for a child who does nothing: a blink with a spoken line, then a
// demonstration, then a second one that really plays a video. It is made anew for each slide in,
// so the picture it shows varies.
void MathMachine::buildIdle()
{
    dropIdle();
    _idle = make<Script>(this, _commonLayout);
    auto& s = *_idle;
    const int count = static_cast<int>(_videosData->size());
    // Without pictures there is none to choose, but the empty script is kept, since `slide` goes
    // on to play `_idle`.
    if (count == 0) {
        return;
    }
    const auto& shown = slot(velbric::math::MathUtil::random(1, count));
    const auto copy = flyingCopy(*shown);
    const auto start = startPoint(*shown);
    const auto prompt = audio("vo_mtm4_taponapicture");
    const double promptLength = prompt ? prompt->duration() : 0;

    s.wait(7).async();
    for (const auto& each : _slots) {
        s.blinkAlpha(each);
    }
    // The wait covers the whole line, or 1.05 s if the line is shorter or missing.
    s.audio(prompt)
        .wait(std::max(1.05, promptLength))
        .wait(10)
        .call([this, copy, start] { putCopy(copy, start, false); })
        .audio(audio("vo_mtm1_toseeavideo"))
        .handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .handTarget(shown, kHandGlide)
        .handClick()
        .setAlpha(shown, 0)
        .setVisible(copy)
        .async()
        .handMove(kMouthX, kMouthY, kFlight)
        .move(copy, kMouthX, kMouthY, kFlight)
        .wait(1)
        .call([copy] { copy->removeFromParent(); })
        .handInvisible()
        .setAlpha(shown, 1)
        .wait(10);
    if (_row.idleBoardStep) {
        // The wait makes up the rest of one second after a move of `kSlide`.
        s.move(_board, static_cast<int>(kBoardIn), static_cast<int>(_board->y()), kSlide).wait(1 - kSlide);
    }
    // The child may have moved the picture since the script was built. `AsBuilt` keeps the place
    // worked out then; otherwise it is measured when the step runs, from where the picture stands
    // at that time.
    if (_row.copyStart == CopyStart::AsBuilt) {
        s.call([this, copy, start] { putCopy(copy, start, false); });
    } else {
        s.call([this, copy, shown] {
            const auto at = _videos->localToGlobal({shown->x(), shown->y()});
            putCopy(copy, {static_cast<int>(at.x - _board->x()), static_cast<int>(at.y)}, false);
        });
    }
    // This second round is no mere show: after the flight it calls `slide` with the picture, so
    // the video plays without the child having touched anything.
    s.handPosition(kHandStartX, kHandStartY)
        .handVisible()
        .async()
        .audio(audio("vo_mtm4_hmmhowabout"))
        .handTarget(shown, kHandGlide)
        .wait()
        .setAlpha(shown, 0)
        .setVisible(copy)
        .async()
        .handMove(kMouthX, kMouthY, kFlight)
        .move(copy, kMouthX, kMouthY, kFlight)
        .async()
        .audio(audio("sfx_suction"))
        .wait()
        .call([copy] { copy->removeFromParent(); })
        .handInvisible()
        .wait(0.25)
        .call([this, shown] { slide(false, shown.get()); })
        .handMove(static_cast<int>(kMouthX), kHandAwayY, kHandGlide);
    s.onSkip([this, copy] {
        _menu->setAlpha(1);
        // All the slots blink and one may be hidden for its copy, so each is made fully visible
        // again.
        for (const auto& each : _slots) {
            each->setAlpha(1);
        }
        copy->removeFromParent();
    });
}

void MathMachine::onDispose()
{
    // The timer and the scripts hold callbacks into this scene, so they are silenced and reset
    // before the base takes the scene down.
    _quiet = true;
    if (_slideTimer) {
        _slideTimer->reset();
    }
    if (_tutorial) {
        _tutorial->reset();
    }
    if (_idle) {
        _idle->reset();
    }
    UnitScene::onDispose();
}

}  // namespace units::shared::mathmachine
