/*
 * Turns swipes on the ball into shots at a goal and ends once enough have gone in or the time is
 * up. A swipe recognised by _fling goes to kick(), which works out where the ball meets the goal
 * line and starts its flight; the flight's finish script decides between goal and miss and calls
 * landed(). _tally holds the ball's spot, the goals so far and whether another shot may start,
 * while _patrol moves the keeper on the levels that have one.
 */
#include "units/unit1/game/kicking/Kicking.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit1::game::kicking {

namespace {

constexpr float kFarScale = 0.55F;
constexpr double kBackAfter = 0.9;
constexpr double kAfterDone = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

// The highest goal count is five, as many as the stars that build() hands to the tally. A
// keeperSeconds of 0 makes play() leave the keeper out.
const std::array<Level, 3> Kicking::kLevels{{
    Level{.goals = 3, .seconds = 40, .keeperSeconds = 0},
    Level{.goals = 4, .seconds = 35, .keeperSeconds = 3},
    Level{.goals = 5, .seconds = 30, .keeperSeconds = 2},
}};

void Kicking::build()
{
    auto screen = data().layout_kicking();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _ball = screen->ball();
    _keeper = screen->keeper();
    auto& score = *screen->score();
    // The ball is handed over before any shot has moved it; kick() later aims from the tally's
    // spot, not from the ball's current place.
    _tally.setup({score.star1(), score.star2(), score.star3(), score.star4(), score.star5()}, row().goals, *_ball);
    _mippo->setState(KickingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto music = data().audio_music_kicking();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Kicking::introduce(std::function<void()> then)
{
    invite(*_mippo, KickingData::SEQUENCE_MIPPO_STATE_KICK, KickingData::SEQUENCE_MIPPO_STATE_IDLE,
           data().audio_vo_kick_intro(), std::move(then));
}

void Kicking::play()
{
    if (row().keeperSeconds > 0) {
        _keeper->setVisible(true);
        // The keeper's middle walks between 328 and 696. With his reach of 60 he thus covers up to
        // the posts at 268 and 756 without stepping past them.
        _patrol.start(*_keeper, kLeftPost + kKeeperReach, kRightPost - kKeeperReach, row().keeperSeconds);
        if (auto walking = base::cast<velbric::ui::AnimationNode>(_keeper)) {
            walking->play(-1);
        }
    }
}

void Kicking::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    // The condition is passed in instead of guarding the call, so _fling gets to see touches even
    // while no shot is allowed.
    if (auto way = _fling.follow(touch, *_ball, outcome().clockRuns() && !board().inHelp() && _tally.ready())) {
        kick(*way);
    }
}

void Kicking::kick(shared::game::Fling::Way way)
{
    data().audio_sfx_kick()->play();
    _mippo->setState(KickingData::SEQUENCE_MIPPO_STATE_KICK, -1);
    const float x = shared::game::Fling::crossX(_tally.spotX(), _tally.spotY(), way, kGoalLineY);
    // The ball's middle must cross between 308 and 716: at 730 it is still left of the right post,
    // but too close to it to go in.
    const bool inside = x >= kLeftPost + kBallRoom && x <= kRightPost - kBallRoom;
    // A ball past the posts flies on off the field.
    const float endX = std::clamp(x, -100.0F, 1124.0F);
    auto& flight = _tally.shoot(*_ball, endX, kFlightSeconds, kFarScale);
    // A ball between the posts flies 40 units past the line, to y = 260, and a wide one ends on
    // the line at 300. This track takes as long as the flight that shoot() sets up, so both end
    // together.
    flight.y().addKeyframe(kFlightSeconds, kGoalLineY - (inside ? 40 : 0), velbric::animator::Keyframe::LINEAR);
    // Runs at the end of the flight, so the keeper's place half a second after the kick is what
    // counts. With him at 500, a ball at 560 is stopped and one at 561 goes in. A hidden keeper
    // stops nothing.
    flight.addFinishScript(this, [this, inside, endX] {
        // The keeper stops a ball that reaches the line where he stands.
        const bool saved = _keeper->visible() && std::abs(endX - _keeper->x()) <= kKeeperReach;
        landed(inside && !saved);
    });
    flight.play();
}

void Kicking::landed(bool goal)
{
    // A ball can still be in the air when the time runs out. The trophies are settled by then, so
    // its landing must neither count nor finish the challenge again.
    if (outcome().decided()) {
        return;
    }
    const bool full = _tally.land(goal);
    if (goal) {
        data().audio_sfx_goal()->play();
        data().audio_vo_kick_goal()->play();
    } else {
        data().audio_sfx_miss()->play();
        data().audio_vo_kick_again()->play();
    }
    if (full) {
        _patrol.stop();
        _mippo->setState(KickingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        finish(trophiesFor(_tally.count(), row().goals, secondsLeft() / seconds()), kAfterDone);
        delays().after(1, [this] { data().audio_vo_kick_done()->play(); });
        return;
    }
    // Goals and misses alike bring the ball back after this pause, as long as more goals are
    // needed.
    delays().after(kBackAfter, [this] {
        _tally.back(*_ball);
        _mippo->setState(KickingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    });
}

void Kicking::timeUp()
{
    _patrol.stop();
    // Goals already scored still earn trophies, but with no time left.
    finish(trophiesFor(_tally.count(), row().goals, 0), kAfterTimeUp);
    _mippo->setState(KickingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_kick_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Kicking::helpLines()
{
    return {data().audio_vo_kick_help()};
}

void Kicking::onDispose()
{
    // The patrol was started on the keeper's node, so it is stopped before the reference to that
    // node is dropped.
    _patrol.stop();
    _tally.clear();
    _mippo = nullptr;
    _ball = nullptr;
    _keeper = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::kicking
