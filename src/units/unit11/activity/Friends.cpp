/*
 * Animates the two big friends beside the piano and the four small players of the instruments. A
 * key press starts a clock and wakes those who are resting; from then on each finished sequence
 * comes to onFinish, which picks the next state by whether the playing still goes on. The clock
 * running out changes no picture itself, so a movement is always played to its end before the
 * friend calms down. choose works apart from this, fading a player in or out with its instrument
 * button.
 */
#include "units/unit11/activity/Friends.h"

#include "units/unit11/activity/ActivityData.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit11::activity {

using velbric::math::MathUtil;
using velbric::ui::SequenceNode;

namespace {

using D = ActivityData;
// One switch in nextBigState drives both big friends, so their sequences must number the states
// alike. Mippo's are checked one by one, Drakko's by the last state only.
static_assert(D::SEQUENCE_MIPPO_STATE_WAITING == Friends::Waiting &&
              D::SEQUENCE_MIPPO_STATE_WAITING_TO_ACTION == Friends::WaitingToAction &&
              D::SEQUENCE_MIPPO_STATE_ACTION == Friends::Action &&
              D::SEQUENCE_MIPPO_STATE_ACTION_TO_WAITING == Friends::ActionToWaiting &&
              D::SEQUENCE_MIPPO_STATE_WAITING_TO_DANCING == Friends::WaitingToDancing &&
              D::SEQUENCE_MIPPO_STATE_DANCING == Friends::Dancing &&
              D::SEQUENCE_MIPPO_STATE_DANCING_TO_WAITING == Friends::DancingToWaiting &&
              D::SEQUENCE_DRAKKO_STATE_DANCING_TO_WAITING == Friends::DancingToWaiting);
static_assert(D::SEQUENCE_INSTRUMENT_DRAKKO_STATE_IDLE == Friends::Idle &&
              D::SEQUENCE_INSTRUMENT_OKKI_STATE_PLAY == Friends::Play);

constexpr std::int32_t kOnce = 0;
constexpr std::int32_t kTwice = 2;
constexpr std::int32_t kEndless = -1;

bool heads()
{
    return MathUtil::random(0, 1) == 1;
}

}  // namespace

// The big friends start waiting at once, and the end of that first sequence sets their cycle
// going. The players get no state here; choose brings them in.
Friends::Friends(activitydata_layouts::layout_S_main& main)
    : _big{main.mippo().get(), main.drakko().get()},
      _players{main.piano()->instruments()->characters()->drakko().get(),
               main.piano()->instruments()->characters()->bommi().get(),
               main.piano()->instruments()->characters()->mippo().get(),
               main.piano()->instruments()->characters()->okki().get()}
{
    for (SequenceNode* big : _big) {
        big->setState(Waiting, kOnce);
    }
}

void Friends::keyPlayed()
{
    _playTime = 0;
    for (SequenceNode* big : _big) {
        // Only a waiting friend can start to dance at once. One in the middle of an action goes
        // through ActionToWaiting first, and one already dancing just goes on longer, since the
        // clock was set back to 0.
        if (big->stateIndex() == Waiting) {
            big->setState(WaitingToDancing, kOnce);
        }
    }
    for (SequenceNode* player : _players) {
        if (player->stateIndex() == Idle) {
            player->setState(Play, kOnce);
        }
    }
}

void Friends::update(double seconds)
{
    // A negative time means that no clock runs, so it stays at -1 until the next key.
    if (_playTime >= 0) {
        _playTime += seconds;
        if (_playTime >= kPlayDuration) {
            _playTime = -1;
        }
    }
}

void Friends::onFinish(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    for (SequenceNode* big : _big) {
        if (big->sequence() == event.sequence()) {
            nextBigState(*big);
            return;
        }
    }
    for (SequenceNode* player : _players) {
        // A player's finish counts only in Play, so the end of its idle sequence starts nothing.
        if (player->sequence() == event.sequence() && player->stateIndex() == Play) {
            // Between keys a player holds the last picture of its idle until the next key.
            player->setState(playing() ? Play : Idle, kOnce);
            return;
        }
    }
}

void Friends::nextBigState(SequenceNode& friendNode)
{
    switch (friendNode.stateIndex()) {
        case Waiting:
            friendNode.setState(heads() ? Waiting : WaitingToAction, kOnce);
            break;
        case WaitingToAction:
            friendNode.setState(Action, kTwice);
            break;
        case Action:
            // The coin is tossed only when nobody plays. With a key just pressed, an action leads
            // to ActionToWaiting, then WaitingToDancing, then Dancing, without a stop in Waiting.
            if (!playing() && heads()) {
                friendNode.setState(Action, kTwice);
            } else {
                friendNode.setState(ActionToWaiting, kOnce);
            }
            break;
        case ActionToWaiting:
        case DancingToWaiting:
            friendNode.setState(playing() ? WaitingToDancing : Waiting, kOnce);
            break;
        case WaitingToDancing:
            friendNode.setState(Dancing, kOnce);
            break;
        case Dancing:
            friendNode.setState(playing() ? Dancing : DancingToWaiting, kOnce);
            break;
        default:
            break;
    }
}

void Friends::choose(velbric::ui::Button& button, SequenceNode& player, bool selected)
{
    // A state of 0 or more means the player is on screen, and -1 hides it. If the wish already
    // matches, neither branch runs, so the caller may pass all four players on each tap.
    const bool shown = player.stateIndex() >= 0;
    if (selected && !shown) {
        // The button stays disabled during the fade, so a tap can't reverse it halfway; the script
        // enables it again.
        button.setEnabled(false);
        player.setAlpha(0);
        player.setState(Idle, kEndless);
        auto& fade = player.animator();
        fade.reset();
        fade.alpha()
            .addKeyframe(0, 0.0, velbric::animator::Keyframe::LINEAR)
            .addKeyframe(kFade, 1.0, velbric::animator::Keyframe::LINEAR);
        auto* held = &button;  // the script is dropped with the button
        fade.addSyncScript(&button, [held] { held->setEnabled(true); });
        fade.play();
    } else if (!selected && shown) {
        button.setEnabled(false);
        button.setSelected(false);
        auto& fade = player.animator();
        fade.reset();
        fade.alpha()
            .addKeyframe(0, 1.0, velbric::animator::Keyframe::LINEAR)
            .addKeyframe(kFade, 0.0, velbric::animator::Keyframe::LINEAR);
        auto* held = &button;  // the script is dropped with the button
        // The player is held weakly because the script is bound to the button and not to the
        // player; if the node is gone, only the button is restored. The state turns to -1 after
        // the fade, as doing it sooner would make the friend vanish at once.
        const base::Weak<SequenceNode> gone(&player);
        fade.addSyncScript(&button, [held, gone] {
            held->setEnabled(true);
            if (SequenceNode* node = gone.peek()) {
                node->setState(-1);
            }
        });
        fade.play();
    }
}

}  // namespace units::unit11::activity
