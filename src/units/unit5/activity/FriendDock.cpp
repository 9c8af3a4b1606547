/*
 * Keeps the chosen pair of friends, one for each side, and fits the buttons, slide icons and
 * sticker strip to it. A pick on a slide changes `_left` or `_right`, gives the icon to the friend
 * who steps down, then refreshes the buttons and rebuilds the strip. The strip's x is its scroll
 * state: drags, a held arrow and rebuilds go through updateScroll, which clamps it and sets the
 * arrows. A slide on the move turns off the activity's touches until it has settled.
 */
#include "units/unit5/activity/FriendDock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tween/Juggler.h"
#include "units/unit5/activity/Activity.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit5::activity {

using activitydata_layouts::reference_S_slide;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr double kSlideOver = 0.3;  // the slide passes its mark by 10 units, then settles
constexpr double kSlideSettle = 0.1;
// Subtracted from the target whichever way the slide goes: rising to 500 it first reaches 490,
// while going down it first stops at 758 and then eases on to 768.
constexpr float kSlideOvershoot = 10;
constexpr std::int32_t kArrowNormal = 0;
constexpr std::int32_t kArrowPressed = 1;
constexpr std::int32_t kArrowNone = -1;

struct Friend {
    const char* stickerKey;
    const char* videoKey;
};
// Friend indices are used directly as subscripts here, so the order has to match the icon states;
// at() throws std::out_of_range for an index past the end.
constexpr std::array kFriends{Friend{"mippo", "mq"}, Friend{"drakko", "drakko"}, Friend{"bommi", "bommi"},
                              Friend{"okki", "okki"}};

}  // namespace

FriendDock::FriendDock(Activity& activity, base::Ref<activitydata_layouts::layout_S_dock> dock)
    : _activity(activity), _dock(std::move(dock))
{
    showButtons();
    for (auto* slide : {_dock->slide_left().get(), _dock->slide_right().get()}) {
        slide->setY(kLowered);
    }
    // The pair starts as Mippo and Drakko. The left slide offers the other friend allowed there,
    // the right slide the two friends on neither side; pickFromSlide keeps it so through later
    // swaps.
    _dock->slide_left()->icon1()->setState(DRAKKO);
    _dock->slide_right()->icon1()->setState(BOMMI);
    _dock->slide_right()->icon2()->setState(OKKI);
    auto* listener = static_cast<Node*>(&_activity);
    _dock->slide_left()->icon1()->setTouchListener(listener);
    _dock->slide_right()->icon1()->setTouchListener(listener);
    _dock->slide_right()->icon2()->setTouchListener(listener);
    _dock->scroll_left()->setTouchListener(listener);
    _dock->scroll_right()->setTouchListener(listener);
    _dock->stickers()->mask()->setTouchListener(listener);
    // The strip shows only what lies in its window.
    const float width = _dock->stickers()->mask()->width();
    _dock->stickers()->clipping().setTo(0, 0, width, _dock->stickers()->mask()->height());
}

const char* FriendDock::stickerKey(std::int32_t friendIndex)
{
    return kFriends.at(static_cast<std::size_t>(friendIndex)).stickerKey;
}

const char* FriendDock::videoKey(std::int32_t friendIndex)
{
    return kFriends.at(static_cast<std::size_t>(friendIndex)).videoKey;
}

NodeGroup& FriendDock::viewport() const
{
    return *_dock->stickers()->viewport();
}

void FriendDock::showButtons()
{
    _dock->button_left_mippo()->setVisible(_left == MIPPO);
    _dock->button_left_drakko()->setVisible(_left == DRAKKO);
    _dock->button_right_mippo()->setVisible(_right == MIPPO);
    _dock->button_right_drakko()->setVisible(_right == DRAKKO);
    _dock->button_right_bommi()->setVisible(_right == BOMMI);
    _dock->button_right_okki()->setVisible(_right == OKKI);
}

// The strip.

void FriendDock::buildStrip()
{
    auto& strip = viewport();
    strip.removeNodes(true);
    // The left friend comes first, so Mippo with Drakko looks for "act_dock_mippo_drakko_" and the
    // reverse pair has stickers of its own.
    const std::string pair = std::string("act_dock_") + stickerKey(_left) + "_" + stickerKey(_right) + "_";
    for (const auto& asset : _activity.data().getAnimations()) {
        if (asset->id().find(pair) == std::string::npos) {
            continue;
        }
        auto sticker =
            base::make<velbric::ui::AnimationNode>(base::cast<velbric::assets::Animation>(asset->duplicate()));
        // The strip's width so far is the next free x, which sets the stickers edge to edge in the
        // order of the assets.
        sticker->setX(strip.nodeCount() == 0 ? 0 : strip.width());
        sticker->setY(0);
        // The window's mask listens for touches instead, and stripTouch finds the sticker by its
        // bounds.
        sticker->setTouchable(false);
        // For an id ending in "mippo_drakko_hug" the tag would be "hug". The underscore is sure to
        // be found, as the id contains `pair`.
        sticker->setTag(asset->id().substr(asset->id().rfind('_') + 1));  // the action it shows
        strip.addNode(sticker);
    }
    // Zero or negative: a window of 900 over a strip of 1500.5 gives -600, while a strip narrower
    // than its window gives 0 and cannot scroll. updateScroll needs this bound, so it is set
    // first.
    _scrollLimit = std::trunc(std::min(0.0F, _dock->stickers()->mask()->width() - strip.width()));
    updateScroll(0);
}

void FriendDock::updateScroll(float increment)
{
    auto& strip = viewport();
    strip.setX(std::clamp(strip.x() + increment, _scrollLimit, 0.0F));
    auto* left = _dock->scroll_left().get();
    auto* right = _dock->scroll_right().get();
    // An arrow takes the none state when the strip can go no further its way; at x 0 that is the
    // left one. With a limit of 0 both do. The held arrow is shown pressed only while there is
    // still room.
    left->setState(strip.x() < 0 ? (_scroll == left ? kArrowPressed : kArrowNormal) : kArrowNone);
    right->setState(strip.x() > _scrollLimit ? (_scroll == right ? kArrowPressed : kArrowNormal) : kArrowNone);
}

void FriendDock::update(double seconds)
{
    if (_scroll == nullptr) {
        return;
    }
    const auto step = static_cast<float>(kScrollSpeed * seconds);
    // The left arrow moves the strip to the right, back towards its start. A frame of 0.02 s
    // shifts it by 10 units.
    updateScroll(_scroll == _dock->scroll_left().get() ? step : -step);
}

void FriendDock::holdArrow(Node* arrow)
{
    _scroll = arrow;
    if (arrow != nullptr) {
        hideSlides();
    }
    // A zero step leaves the strip in place but redraws both arrows, since `_scroll` decides which
    // one looks pressed.
    updateScroll(0);
}

void FriendDock::reset()
{
    _scroll = nullptr;
    viewport().setX(0);
    updateScroll(0);
    for (auto* slide : {_dock->slide_left().get(), _dock->slide_right().get()}) {
        // A tween still running would move the slide away again after its y is set here.
        tween::juggler().killTweensOf(slide, false);
        slide->setY(kLowered);
    }
}

Node* FriendDock::stripTouch(const velbric::core::Touch& touch)
{
    const auto at = touch.getLocation(_activity);
    if (touch.isBegan()) {
        _activity.stopHelp();
        hideSlides();
        _dragBeganPoint = at;
        return nullptr;
    }
    if (touch.isMoved()) {
        // Only sideways travel counts. Down at 400 and moved to 410 is still a tap; on to 426 it
        // becomes a drag, and that move scrolls by its own 16 units, not the full 26. Once the
        // point is cleared, the touch stays a drag even if the finger comes back.
        if (_dragBeganPoint && std::abs(at.x - _dragBeganPoint->x) >= kDragSlop) {
            _dragBeganPoint.reset();
        }
        if (!_dragBeganPoint) {
            updateScroll(at.x - touch.getPreviousLocation(_activity).x);
        }
        return nullptr;
    }
    if (!touch.isEnded()) {
        return nullptr;
    }
    // The start point survives only if the finger never passed the slop, so having one here means
    // a tap.
    const bool tap = _dragBeganPoint.has_value();
    _dragBeganPoint.reset();
    if (!tap || _activity.blocked()) {
        return nullptr;
    }
    auto& strip = viewport();
    const auto local = touch.getLocation(strip);
    for (int i = 0; i < strip.nodeCount(); ++i) {
        Node& sticker = strip.getNodeAt(i);
        const auto b = sticker.getBounds(&strip);
        // Tested in the strip's own coordinates, so scrolling needs no correction. Edges are
        // included, and on a shared edge the earlier sticker wins.
        if (local.x >= b.left() && local.x <= b.right() && local.y >= b.top() && local.y <= b.bottom()) {
            return &sticker;
        }
    }
    return nullptr;
}

// The slides and the friends.

void FriendDock::manageSlide(reference_S_slide& slide, float y)
{
    // Leaving early matters: hideSlides runs at each touch on the strip, and without this it would
    // block touches for 0.4 s even with both slides already down.
    if (slide.y() == y) {
        return;
    }
    _activity.setTouchable(false);
    // Ends an earlier move of this slide, so two tweens do not pull its y to different places.
    tween::juggler().killTweensOf(&slide, false);
    tween::to(&slide, kSlideOver, {.y = y - kSlideOvershoot})
        .ease(tween::ease::quadOut)
        .onComplete(&slide, [this, &slide, y] {
            tween::to(&slide, kSlideSettle, {.y = y}).ease(tween::ease::sineInOut).onComplete(&slide, [this] {
                _activity.setTouchable(true);
            });
        });
}

void FriendDock::hideSlides()
{
    manageSlide(*_dock->slide_left());
    manageSlide(*_dock->slide_right());
}

bool FriendDock::slideRaised(bool leftSide) const
{
    // Smaller y is higher on the screen, so a slide still on its way up or down counts as raised.
    return (leftSide ? _dock->slide_left() : _dock->slide_right())->y() < kLowered;
}

void FriendDock::friendButtonClicked(bool leftSide)
{
    _activity.stopHelp();
    auto& mine = leftSide ? *_dock->slide_left() : *_dock->slide_right();
    auto& other = leftSide ? *_dock->slide_right() : *_dock->slide_left();
    manageSlide(other);
    // Only a slide resting exactly at 768 goes up; at any other height the click sends it down.
    // The other side is lowered first, so at most one is left raised.
    manageSlide(mine, mine.y() == kLowered ? (leftSide ? kLeftRaised : kRightRaised) : kLowered);
}

bool FriendDock::isSlideIcon(const Node& node) const
{
    return &node == _dock->slide_left()->icon1().get() || &node == _dock->slide_right()->icon1().get() ||
           &node == _dock->slide_right()->icon2().get();
}

bool FriendDock::isArrow(const Node& node) const
{
    return &node == _dock->scroll_left().get() || &node == _dock->scroll_right().get();
}

bool FriendDock::isWindow(const Node& node) const
{
    return &node == _dock->stickers()->mask().get();
}

void FriendDock::pickFromSlide(Node& icon)
{
    _activity.stopHelp();
    // The icon must be a SequenceNode, or the cast throws std::bad_cast. Its state index is the
    // index of the friend it shows.
    auto& sequence = dynamic_cast<velbric::ui::SequenceNode&>(icon);
    const std::int32_t chosen = sequence.stateIndex();
    auto& right = *_dock->slide_right();
    if (&icon == _dock->slide_left()->icon1().get()) {
        const std::int32_t old = _left;
        _left = chosen;
        sequence.setState(old);
        // From Mippo and Drakko, picking Drakko on the left makes the pair Drakko and Mippo.
        if (_left == _right) {
            // The friend cannot stand on both sides: the one who left the left side goes right.
            _right = _left == MIPPO ? DRAKKO : MIPPO;
            right.icon1()->setState(BOMMI);
            right.icon2()->setState(OKKI);
        } else if (right.icon1()->stateIndex() == _left) {
            // The new left friend was on offer at the right, so the old left friend takes that
            // place. With Mippo and Bommi, Drakko is on the right slide; picking Drakko on the
            // left puts Mippo there.
            right.icon1()->setState(old);
        } else if (right.icon2()->stateIndex() == _left) {
            right.icon2()->setState(old);
        }
        showButtons();
        _activity.data().audio_sfx_select_mippo()->stop();
        _activity.data().audio_sfx_select_drakko()->stop();
        playSelection(_left, false);
        buildStrip();
        manageSlide(*_dock->slide_left());
        return;
    }
    const std::int32_t old = _right;
    _right = chosen;
    // A plain swap is enough here, because the right slide's icons never show the left friend.
    sequence.setState(old);
    showButtons();
    playSelection(_right, true);
    buildStrip();
    manageSlide(right);
}

void FriendDock::playSelection(std::int32_t friendIndex, bool allFour)
{
    auto& d = _activity.data();
    // The sounds follow the friend indices, like `kFriends`.
    const std::array sounds{d.audio_sfx_select_mippo(), d.audio_sfx_select_drakko(), d.audio_sfx_select_bommi(),
                            d.audio_sfx_select_okki()};
    if (allFour) {
        for (const auto& sound : sounds) {
            sound->stop();
        }
    }
    sounds.at(static_cast<std::size_t>(friendIndex))->play();
}

}  // namespace units::unit5::activity
