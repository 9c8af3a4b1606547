/*
 * Runs the climbing wall as a chain of taps and climbs. build() lays the bumps from the bottom up
 * and puts them in the path in that order; a tap on the next one starts a climb, and its arrival
 * counts the bump and lights the one after. Only one climb runs at a time, guarded by _climbing.
 * The game is decided either on arriving at the last bump or when time runs out, whichever comes
 * first.
 */
#include "units/unit1/game/climbing/Climbing.h"

#include <array>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"

namespace units::unit1::game::climbing {

namespace {

// The bumps run up the wall's middle; Mippo's feet stand below the bump his hands hold.
constexpr float kMiddleX = 512;
// y grows downwards, so the lowest bump has the larger value.
constexpr float kLowestY = 660;
constexpr float kHighestY = 330;
constexpr float kFeetBelow = 100;
constexpr float kTopY = 272;
// The time of one leg of the shake; its three legs take 0.18 s.
constexpr double kShake = 0.06;
constexpr double kAfterTop = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

const std::array<Level, 3> Climbing::kLevels{{
    Level{.holds = 6, .seconds = 40, .spread = 0},
    Level{.holds = 8, .seconds = 35, .spread = 60},
    Level{.holds = 10, .seconds = 30, .spread = 110},
}};

void Climbing::build()
{
    auto screen = data().layout_climbing();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _flag = screen->flag();
    _mippo->setState(ClimbingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto& holds = *screen->holds();
    // Level 1 has gaps of 330 / 5 = 66, so its bumps lie at 660, 594 and so on up to 330. The
    // max() avoids a division by zero when there is only one bump.
    const float step = (kLowestY - kHighestY) / static_cast<float>(std::max(1, row().holds - 1));
    for (int i = 0; i < row().holds; ++i) {
        auto hold = base::make<velbric::ui::SequenceNode>(data().sequence_hold());
        // Even bumps lie to the left and odd ones to the right: a spread of 60 gives x = 452 and
        // 572, and a spread of 0 a straight line.
        const float side = i % 2 == 0 ? -1.0F : 1.0F;
        hold->setPosition(kMiddleX + side * row().spread, kLowestY - step * static_cast<float>(i));
        holds.addNode(hold);
        _path.add(hold);
    }
    auto music = data().audio_music_climbing();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Climbing::introduce(std::function<void()> then)
{
    invite(*_mippo, ClimbingData::SEQUENCE_MIPPO_STATE_CLIMB, ClimbingData::SEQUENCE_MIPPO_STATE_IDLE,
           data().audio_vo_climb_intro(), std::move(then));
}

void Climbing::play()
{
    _path.shine();
}

void Climbing::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    // Taps during a climb are dropped; otherwise climbTo() would reset the running climb before
    // its arrival was counted.
    if (!touch.isBegan() || !outcome().clockRuns() || board().inHelp() || _climbing) {
        return;
    }
    const auto tap = _path.tap(touch.node());
    if (tap == common::StepPath::Tap::Ahead) {
        data().audio_sfx_miss()->play();
        auto& shake = touch.node()->animator();
        // A shake under way is left alone, since y0 would then be read in mid-movement and the
        // bump would settle in the wrong place.
        if (!shake.playing()) {
            const float y0 = touch.node()->y();
            shake.y()
                .addKeyframe(kShake, y0 - 6, velbric::animator::Keyframe::LINEAR)
                .addKeyframe(2 * kShake, y0 + 6, velbric::animator::Keyframe::LINEAR)
                .addKeyframe(3 * kShake, y0, velbric::animator::Keyframe::LINEAR);
            shake.play();
        }
    } else if (tap == common::StepPath::Tap::Next) {
        // The bump is fetched before advance(), which moves the path on from it.
        auto& hold = _path.at(_path.done());
        _path.advance(false);
        climbTo(hold.x(), hold.y() + kFeetBelow, [this] { arrived(); });
    }
}

void Climbing::climbTo(float x, float y, std::function<void()> arrived)
{
    _climbing = true;
    data().audio_sfx_grab()->play();
    _mippo->setState(ClimbingData::SEQUENCE_MIPPO_STATE_CLIMB, -1);
    auto& climb = _mippo->animator();
    climb.reset();
    climb.x().addKeyframe(kClimbSeconds, x, velbric::animator::Keyframe::SMOOTH);
    climb.y().addKeyframe(kClimbSeconds, y, velbric::animator::Keyframe::SMOOTH);
    climb.addFinishScript(this, [this, arrived = std::move(arrived)] {
        // Cleared before the callback, because arrived() may start the climb to the top, which
        // sets it again.
        _climbing = false;
        arrived();
    });
    climb.play();
}

void Climbing::arrived()
{
    // A climb still under way when time runs out is counted here too, but the trophies are already
    // settled and no further bump lights up.
    ++_climbed;
    if (outcome().decided()) {
        return;
    }
    if (!_path.complete()) {
        _path.shine();
        return;
    }
    // The last bump: decide now, so the clock stops, then up onto the top by the flag.
    finish(trophiesFor(_climbed, row().holds, secondsLeft() / seconds()), kClimbSeconds + kAfterTop);
    // This climb has its own callback, so the top does not count as another bump.
    climbTo(_flag->x() - 70, kTopY, [this] {
        _mippo->setState(ClimbingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        data().audio_sfx_top()->play();
        data().audio_vo_climb_top()->play();
    });
}

void Climbing::timeUp()
{
    // No time is left, so the fraction is 0 and only the bumps reached so far count.
    finish(trophiesFor(_climbed, row().holds, 0), kAfterTimeUp);
    _path.dim();
    _mippo->setState(ClimbingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_climb_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Climbing::helpLines()
{
    return {data().audio_vo_climb_help()};
}

void Climbing::onDispose()
{
    // The path holds references to the bumps, so it is emptied before the base class disposes of
    // the rest.
    _path.clear();
    _mippo = nullptr;
    _flag = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::climbing
