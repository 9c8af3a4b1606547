/*
 * Moves Mippo along a lane by one equal step for each tap on the arm whose turn it is. play()
 * lights the first arm; from then on onTouchEvent() does the work, counting the stroke, passing
 * the turn, starting the glide and lighting the other arm, until the last stroke finishes the
 * challenge. _strokes alone fixes where Mippo should be, and _next names both the lit arm and the
 * one that is accepted, so shine() has to follow each change of _next.
 */
#include "units/unit1/game/swimming/Swimming.h"

#include <array>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"

namespace units::unit1::game::swimming {

namespace {

// Mippo swims from where the layout puts him to the far wall of the lane.
constexpr float kWallX = 840;
constexpr double kAfterWall = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

// The levels ask for a faster pace: 0.25, 0.4 and 0.6 strokes a second. strokes also divides the
// lane into steps, so it must not be 0.
const std::array<Level, 3> Swimming::kLevels{{
    Level{.strokes = 10, .seconds = 40},
    Level{.strokes = 14, .seconds = 35},
    Level{.strokes = 18, .seconds = 30},
}};

void Swimming::build()
{
    auto screen = data().layout_swimming();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _arms = {base::cast<velbric::ui::SequenceNode>(screen->arm_left()),
             base::cast<velbric::ui::SequenceNode>(screen->arm_right())};
    // Kept before anything moves him, since each stroke's target is measured from here.
    _startX = _mippo->x();
    _mippo->setState(SwimmingData::SEQUENCE_MIPPO_STATE_FLOAT, -1);
    // Neither arm shines during the introduction; the first one lights up in play(). The left
    // arm's states serve for both arms, here and in shine().
    for (auto& arm : _arms) {
        arm->setState(SwimmingData::SEQUENCE_ARM_LEFT_STATE_WAIT);
    }
    auto music = data().audio_music_swimming();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Swimming::introduce(std::function<void()> then)
{
    invite(*_mippo, SwimmingData::SEQUENCE_MIPPO_STATE_SWIM, SwimmingData::SEQUENCE_MIPPO_STATE_FLOAT,
           data().audio_vo_swim_intro(), std::move(then));
}

void Swimming::play()
{
    shine();
}

void Swimming::shine()
{
    for (int side = 0; side < 2; ++side) {
        arm(side).setState(side == _next ? SwimmingData::SEQUENCE_ARM_LEFT_STATE_NEXT
                                         : SwimmingData::SEQUENCE_ARM_LEFT_STATE_WAIT);
    }
}

void Swimming::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan() || !outcome().clockRuns() || board().inHelp() || touch.node() != _arms[_next].get()) {
        return;  // The other arm waits for its turn.
    }
    ++_strokes;
    // The turn passes before shine() runs below, so shine() lights the arm that is due next.
    _next = 1 - _next;
    data().audio_sfx_stroke()->play();
    _mippo->setState(SwimmingData::SEQUENCE_MIPPO_STATE_SWIM, -1);
    auto& swim = _mippo->animator();
    // A tap may come before the previous glide of 0.3 s is over, so its keyframes are cleared
    // before the new target is set.
    swim.reset();
    // The target comes from the stroke count, not from where Mippo is now, so tapping in mid-glide
    // loses no distance. From a start at 140, the third of 10 strokes leads to 140 + 700 * 3 / 10
    // = 350, and the last exactly to the wall.
    const float x = _startX + (kWallX - _startX) * static_cast<float>(_strokes) / static_cast<float>(row().strokes);
    swim.x().addKeyframe(kStrokeSeconds, x, velbric::animator::Keyframe::SMOOTH);
    swim.play();
    if (_strokes < row().strokes) {
        shine();
        return;
    }
    for (auto& a : _arms) {
        a->setState(SwimmingData::SEQUENCE_ARM_LEFT_STATE_WAIT);
    }
    // Finishing at the tap, not at the wall, keeps the last glide from costing time. Its 0.3 s is
    // added to the closing delay instead, and the cheer and the wall sound wait for it too.
    finish(trophiesFor(_strokes, row().strokes, secondsLeft() / seconds()), kStrokeSeconds + kAfterWall);
    delays().after(kStrokeSeconds, [this] {
        _mippo->setState(SwimmingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        data().audio_sfx_wall()->play();
        data().audio_vo_swim_across()->play();
    });
}

void Swimming::timeUp()
{
    // The strokes made so far are scored with no time left.
    finish(trophiesFor(_strokes, row().strokes, 0), kAfterTimeUp);
    for (auto& a : _arms) {
        a->setState(SwimmingData::SEQUENCE_ARM_LEFT_STATE_WAIT);
    }
    _mippo->setState(SwimmingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_swim_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Swimming::helpLines()
{
    return {data().audio_vo_swim_help()};
}

void Swimming::onDispose()
{
    // Empties both references, so arm() must not be used from here on.
    _arms = {};
    _mippo = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::swimming
