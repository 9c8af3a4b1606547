/*
 * Runs rounds in which the crane carries whole stacks of crates from three platforms to a boat,
 * where slot k is right when it holds k crates. The state is a height per slot, 0 for empty, a
 * flag per slot for a stack the child brought, and a flag per platform for a stack still there.
 * showStack() and showPlatform() draw the nodes from this state, so they have to follow a change
 * to it. A round goes from setupRound() through movePlataform() and landed() to pushButton(),
 * which either clears wrong stacks in resetRound() or goes on to leave().
 */
#include "units/unit10/game/Level_2.h"

#include <string>

#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/common/Blink.h"
#include "velbric/assets/Audio.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

namespace {

constexpr int kRounds = 9;
// Bounds the containers of a boat as well as the crates drawn in a stack, so a round's table may
// ask for no more than 5 of either.
constexpr int kMost = 5;
constexpr double kBoatOut = -1300;
constexpr double kBoatGone = 1200;
constexpr double kArrival = 4;
constexpr double kDeparture = 3;
constexpr double kBob = 10;
constexpr double kBobSeconds = 1.6;
constexpr double kCheckAfterLanding = 1.5;
constexpr double kHelpAfterCheck = 1;
constexpr double kHelpAfterLanding = 0.6;
constexpr double kNopeAfter = 2.5;
constexpr double kPraiseAfter = 0.8;
constexpr double kHornAfter = 0.5;
constexpr double kWaitAgainAfterTakeBack = 3;
constexpr double kCrate = 44;  // a small crate's height: the step of a stack
constexpr shared::common::Blink kOutlineBlink{.count = 6, .shown = 0.35, .hidden = 0.25};

}  // namespace

Level_2::Level_2(Host& host, GameData& data, Grua& grua, const base::Ref<layout_S_game_S_play>& play, bool tutorial)
    : BoatLevel(host, data, grua, 2, tutorial), _play(play), _board(play->board2())
{
    _cabin = std::make_unique<CabinBoat>(_board->cabinboat(), data);
}

base::Ref<NodeGroup> Level_2::containerNode(int number) const
{
    return requiredChild<NodeGroup>(*_board->groupcontainers(), "container_" + std::to_string(number), "Level_2");
}

base::Ref<NodeGroup> Level_2::platformNode(int id) const
{
    return id == 0   ? base::Ref<NodeGroup>(_play->stack_1())
           : id == 1 ? base::Ref<NodeGroup>(_play->stack_2())
                     : base::Ref<NodeGroup>(_play->stack_3());
}

const base::Ref<Button>& Level_2::platformTap(int id) const
{
    return id == 0 ? _play->stack_1()->tap() : id == 1 ? _play->stack_2()->tap() : _play->stack_3()->tap();
}

base::Ref<Button> Level_2::containerPush(int number) const
{
    return requiredChild<Button>(*containerNode(number), "push", "Level_2");
}

void Level_2::init()
{
    // Level 2 has a boat and platforms of its own.
    _play->board()->setVisible(false);
    _play->plataform_1()->setVisible(false);
    _play->plataform_2()->setVisible(false);
    _play->plataform_3()->setVisible(false);
    _board->setVisible(true);
    for (int id = 0; id < 3; ++id) {
        platformNode(id)->setVisible(true);
    }
    _idle.cancel();
    setupRound();
    tween::to(_board, kBobSeconds, {.y = _board->y() + kBob}).repeat(-1).yoyo().ease(tween::ease::linear);
}

void Level_2::setupRound()
{
    const StackRound& r = table();
    _grua.idlle();
    for (int k = 1; k <= kMost; ++k) {
        const bool inUse = k <= r.containers;
        // A stack that comes with the boat has its slot's number as height and is therefore right:
        // 4 containers with the first and third filled give heights 1, 0, 3, 0, 0.
        _heights.at(static_cast<std::size_t>(k - 1)) = inUse && r.filled.at(static_cast<std::size_t>(k - 1)) ? k : 0;
        // False marks a stack as the boat's own, which pushBox() and resetRound() leave in place.
        _childFilled.at(static_cast<std::size_t>(k - 1)) = false;
        containerNode(k)->setVisible(inUse);
        showStack(k);
    }
    for (int id = 0; id < 3; ++id) {
        _onPlatform.at(static_cast<std::size_t>(id)) = true;
        showPlatform(id);
    }
    _cabin->showCharacter(r.captain);
    _blockScene = true;
    setPlatformsTouchable(false);
    _board->groupcontainers()->setTouchable(false);
    _host.touchableHelp(false);
    _data.audio_sfx_sp7_engine()->play();
    _firstPlay = true;
    _stepForIddle = 1;
    _board->setX(kBoatOut);
    tween::to(_board, kArrival, {.x = 0}).ease(tween::ease::backOut()).onComplete(_board.get(), [this] {
        roundStart();
    });
}

void Level_2::roundStart()
{
    // The gate opens for the tutorial too, as movePlataform() tests it whoever calls; the
    // platforms stay closed to touch.
    if (_tutorial) {
        _blockScene = false;
        return;  // The tutorial's hand does the tapping, under the tutorial's own buttons.
    }
    _host.overlay().setMode(common::CommonLayout::MODE_BACK_HELP);
    _host.touchableHelp(true);
    setPlatformsTouchable(true);
    _board->groupcontainers()->setTouchable(true);
    _blockScene = false;
    listen(_lines.go());
}

void Level_2::showStack(int number)
{
    auto node = containerNode(number);
    const int h = height(number);
    for (int b = 1; b <= kMost; ++b) {
        auto crate = requiredChild<AnimationNode>(*node, "box_" + std::to_string(b), "Level_2");
        crate->seekAndStop(static_cast<int>(table().crate));
        crate->setVisible(b <= h);
    }
    // Container k is asked for k outlines but for five crates, since the child may bring a stack
    // taller than the slot wants. Hiding the outlines here clears a hint whenever the stack is
    // redrawn.
    for (int b = 1; b <= number; ++b) {
        requiredChild<AnimationNode>(*node, "line_" + std::to_string(b), "Level_2")->setVisible(false);
    }
}

void Level_2::showPlatform(int id)
{
    auto node = platformNode(id);
    const int h = platformHeight(id);
    for (int b = 1; b <= kMost; ++b) {
        auto crate = requiredChild<AnimationNode>(*node, "box_" + std::to_string(b), "Level_2");
        crate->seekAndStop(static_cast<int>(table().crate));
        // A platform keeps its height while its stack is away, so the height alone cannot tell
        // that it is empty.
        crate->setVisible(platformHolds(id) && b <= h);
    }
    requiredChild<AnimationNode>(*node, "glow", "Level_2")->setVisible(false);
}

// A slot counts as filled at any height but 0, right or wrong, so this tells when the check may be
// offered and not how it will end.
bool Level_2::full() const
{
    for (int k = 1; k <= table().containers; ++k) {
        if (height(k) == 0) {
            return false;
        }
    }
    return true;
}

// Unlike full(), this stops at a wrong stack as well as at an empty slot: heights 1, 3, 0 give 2.
// Slots count from 1, which leaves 0 free to mean that none is wanting.
int Level_2::firstWanting() const
{
    for (int k = 1; k <= table().containers; ++k) {
        if (height(k) != k) {
            return k;
        }
    }
    return 0;
}

void Level_2::movePlataform(int id)
{
    if (_blockScene || _grua.moving() || _over || !platformHolds(id)) {
        return;  // Taps wait for the boat, for the stack under way and for the check.
    }
    // The stack goes to the first empty slot, whatever height that slot wants; right or wrong is
    // settled at the check.
    int target = 0;
    for (int k = 1; k <= table().containers && target == 0; ++k) {
        if (height(k) == 0) {
            target = k;
        }
    }
    if (target == 0) {
        return;
    }
    if (!_tutorial) {
        _host.touchableHelp(false);
    }
    for (int p = 0; p < 3; ++p) {
        requiredChild<AnimationNode>(*platformNode(p), "glow", "Level_2")->setVisible(false);
    }
    _board->groupcontainers()->setTouchable(false);
    _idle.cancel();
    const int h = platformHeight(id);
    auto node = platformNode(id);
    auto& slots = *_board->groupcontainers();
    auto slot = containerNode(target);
    // Both y values are the middle of the stack's top crate, which is what the crane subtracts its
    // stack offset from. On a platform the count starts at the foot of the stack, hence the half
    // crate: 3 crates give y - 22 - 88 = y - 110. At a slot it starts at the middle of the lowest
    // crate, so the same stack gives y - 88.
    _grua.move(Grua::Move{.fromX = node->x(),
                          .fromY = node->y() - kCrate / 2 - (h - 1) * kCrate,
                          .toX = _board->x() + slots.x() + slot->x(),
                          .toY = slots.y() + slot->y() - (h - 1) * kCrate,
                          .kind = table().crate,
                          .stack = h,
                          .lifted =
                              [this, id] {
                                  _firstPlay = false;
                                  _stepForIddle = 2;
                                  // The platform empties when the hook takes the stack, not at the
                                  // tap, so the stack stays in view until the crane shows it as
                                  // its load.
                                  _onPlatform.at(static_cast<std::size_t>(id)) = false;
                                  showPlatform(id);
                              },
                          .armDown = [this] { _blockScene = true; },
                          .setDown = [this, id, target] { landed(id, target); }});
}

void Level_2::landed(int id, int number)
{
    // Written before showStack() and full() read it. `_onPlatform` stays false, so the platform
    // remains empty while its stack is on the boat.
    _heights.at(static_cast<std::size_t>(number - 1)) = platformHeight(id);
    _childFilled.at(static_cast<std::size_t>(number - 1)) = true;
    showStack(number);
    _data.audio_sfx_sp7_thunk()->play();
    // The `armDown` callback has shut `_blockScene`. On a full boat it stays shut, so a tap on a
    // stack is refused during the check until resume() or the next round opens it.
    if (full()) {
        setPlatformsTouchable(false);
        _board->groupcontainers()->setTouchable(false);
        _idle.reset(false);
        // The inner wait starts when the outer one ends, so the help button is back 1.5 + 1 = 2.5
        // s after the landing.
        _host.timers().after(kCheckAfterLanding, _board.get(), [this] {
            _host.timers().after(kHelpAfterCheck, _board.get(), [this] { _host.touchableHelp(true); });
            _cabin->showButtons();
        });
        return;
    }
    _board->groupcontainers()->setTouchable(true);
    _blockScene = false;
    _idle.reset(false);
    _host.timers().after(kHelpAfterLanding, _board.get(), [this] { _host.touchableHelp(true); });
}

void Level_2::pushBox(int number)
{
    // Slot numbers start at 1 here, and a stack that came with the boat fails the last test, so it
    // cannot be taken off.
    if (_blockScene || _grua.moving() || _over || number > table().containers ||
        !_childFilled.at(static_cast<std::size_t>(number - 1))) {
        return;
    }
    // Read before the slot is cleared, because the stack finds its way back by height: 3 crates
    // return to the platform whose height is 3. Two platforms of the same height would both be
    // filled.
    const int h = height(number);
    _idle.cancel();
    for (int id = 0; id < 3; ++id) {
        if (platformHeight(id) == h) {
            _onPlatform.at(static_cast<std::size_t>(id)) = true;
            showPlatform(id);
        }
    }
    _heights.at(static_cast<std::size_t>(number - 1)) = 0;
    _childFilled.at(static_cast<std::size_t>(number - 1)) = false;
    showStack(number);
    _grua.fail();
    // If a new move is running by then, idlle() does nothing and the crane keeps its working pose.
    _host.timers().after(kWaitAgainAfterTakeBack, _board.get(), [this] { _grua.idlle(); });
    _idle.reset(false);
}

void Level_2::pushButton()
{
    if (!full() || _grua.moving() || _over) {
        return;
    }
    _idle.cancel();
    _firstPlay = false;
    _cabin->hideButtons();
    if (!right()) {
        _host.touchableHelp(false);
        _grua.fail();
        // With `withTimeline` false no resume is timed and the wait of 0 is not used; the spoken
        // line follows after 2.5 s instead.
        resetRound(0, false);
        _host.timers().after(kNopeAfter, _board.get(), [this] { listen(_lines.nope()); });
        return;
    }
    leave();
}

// Heights 1, 3, 2, 4 with the first one given become 1, 0, 0, 4. The three platforms are filled
// again, including the one whose stack stays on the boat.
void Level_2::resetRound(double wait, bool withTimeline)
{
    // The wrong stacks the child brought come off; the right ones and those that came stay.
    for (int k = 1; k <= table().containers; ++k) {
        auto at = static_cast<std::size_t>(k - 1);
        if (_childFilled.at(at) && height(k) != k) {
            _heights.at(at) = 0;
            _childFilled.at(at) = false;
            showStack(k);
        }
    }
    for (int id = 0; id < 3; ++id) {
        _onPlatform.at(static_cast<std::size_t>(id)) = true;
        showPlatform(id);
    }
    setPlatformsTouchable(true);
    if (withTimeline) {
        _host.timers().after(wait, _board.get(), [this] { resume(); });
    }
}

void Level_2::resume()
{
    if (_over) {
        return;
    }
    _idle.reset(false);
    _host.touchableHelp(true);
    _blockScene = false;
    _board->groupcontainers()->setTouchable(true);
    _grua.idlle();
}

void Level_2::leave()
{
    _blockScene = true;
    _host.touchableHelp(false);
    _host.timers().cancelAll();
    _host.lineEnds().forgetAll();
    _stepForHelp = 1;
    // `_round` still counts the departing boat here, so the ninth compares equal to kRounds. It
    // goes up once the boat has gone, just before setupRound() reads the table for the next one.
    const bool last = _tutorial || _round >= kRounds;
    // Set after cancelAll(), which would otherwise drop this wait too.
    _host.timers().after(kPraiseAfter, _board.get(), [line = _lines.praise()] { line->play(); });
    if (last) {
        _over = true;
        if (!_tutorial) {
            _host.overlay().setMode(common::CommonLayout::MODE_BACK);
        }
    } else {
        _host.timers().after(kHornAfter, _board.get(), [this] { _data.audio_sfx_sp7_boathorn()->play(); });
    }
    _cabin->celebrationCharacteres();
    _grua.celebrating();
    // The platforms stand empty while the boat leaves, and setupRound() fills them for the next
    // one.
    for (int id = 0; id < 3; ++id) {
        _onPlatform.at(static_cast<std::size_t>(id)) = false;
        showPlatform(id);
    }
    tween::to(_board, kDeparture, {.x = kBoatGone}).ease(tween::ease::quadIn).onComplete(_board.get(), [this, last] {
        if (!last) {
            ++_round;
            setupRound();
        }
    });
    if (last && !_tutorial) {
        _host.showEndGame();
    }
}

void Level_2::hint(bool blink)
{
    const int k = firstWanting();
    // Outlines are for an empty slot: with 3 crates in slot 2, firstWanting() gives 2 and nothing
    // is drawn.
    if (k == 0 || height(k) != 0) {
        return;
    }
    auto node = containerNode(k);
    for (int b = 1; b <= k; ++b) {
        auto line = requiredChild<AnimationNode>(*node, "line_" + std::to_string(b), "Level_2");
        line->setVisible(true);
        if (blink) {
            kOutlineBlink.playOwn(*line);
        }
    }
}

void Level_2::pointAtPlatform()
{
    const int wanting = firstWanting();
    for (int id = 0; id < 3; ++id) {
        // Slot k wants k crates, so the slot's number can be compared with a platform's height
        // directly. A platform whose stack is away does not glow.
        if (platformHeight(id) == wanting && platformHolds(id)) {
            requiredChild<AnimationNode>(*platformNode(id), "glow", "Level_2")->setVisible(true);
        }
    }
}

void Level_2::setPlatformsTouchable(bool touchable)
{
    touchable = touchable && !_tutorial;  // In the tutorial only the hand taps them.
    for (int id = 0; id < 3; ++id) {
        platformTap(id)->setTouchable(touchable);
    }
}

}  // namespace units::unit10::game
