/*
 * Lays a row of stones into a `StepPath` and lets Mippo hop along it, one tap at a time. A tap on
 * the next stone marks it done at once and starts `hopTo`; the stone after it shines only when the
 * finish script calls `landed`. So `_path` counts the stones tapped and `_hopped` those landed on,
 * and the trophies go by `_hopped`. The last landing or `timeUp` ends the play through `finish`.
 */
#include "units/unit1/game/hopping/Hopping.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"

namespace units::unit1::game::hopping {

namespace {

// Where the stones lie over the pond (their centres), and how Mippo stands on one.
constexpr float kFirstX = 180;
constexpr float kLastX = 780;
constexpr float kRowY = 585;
constexpr float kFeetAbove = 12;
constexpr float kHopHeight = 90;
constexpr double kWobble = 0.08;
constexpr double kAfterAcross = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

const std::array<Level, 3> Hopping::kLevels{{
    Level{.stones = 5, .seconds = 40, .rise = 0},
    Level{.stones = 7, .seconds = 35, .rise = 50},
    Level{.stones = 9, .seconds = 30, .rise = 80},
}};

void Hopping::build()
{
    auto screen = data().layout_hopping();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _flag = screen->flag();
    _mippo->setState(HoppingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto& stones = *screen->stones();
    // Five stones have four gaps: 600 / 4 = 150, so they lie at 180, 330 and on to 780. The `max`
    // keeps a single stone from dividing by zero.
    const float step = (kLastX - kFirstX) / static_cast<float>(std::max(1, row().stones - 1));
    for (int i = 0; i < row().stones; ++i) {
        auto stone = base::make<velbric::ui::SequenceNode>(data().sequence_stone());
        // Neighbours lie `rise` apart: with 50, even stones are at 610 and odd ones at 560.
        const float up = (i % 2 == 0 ? 0.5F : -0.5F) * row().rise;
        stone->setPosition(kFirstX + step * static_cast<float>(i), kRowY + up);
        stones.addNode(stone);
        _path.add(stone);
    }
    auto music = data().audio_music_hopping();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Hopping::introduce(std::function<void()> then)
{
    invite(*_mippo, HoppingData::SEQUENCE_MIPPO_STATE_HOP, HoppingData::SEQUENCE_MIPPO_STATE_IDLE,
           data().audio_vo_hop_intro(), std::move(then));
}

void Hopping::play()
{
    _path.shine();
}

void Hopping::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan() || !outcome().clockRuns() || board().inHelp()) {
        return;
    }
    if (_hopping) {
        return;  // One hop at a time.
    }
    const auto tap = _path.tap(touch.node());
    if (tap == common::StepPath::Tap::Ahead) {
        data().audio_sfx_miss()->play();
        wobble(*touch.node());
    } else if (tap == common::StepPath::Tap::Next) {
        auto& stone = _path.at(_path.done());
        // Without the shine, since the following stone must wait for `landed`.
        _path.advance(false);
        hopTo(stone.x(), stone.y() - kFeetAbove, [this] { landed(); });
    }
}

void Hopping::wobble(velbric::core::Node& stone)
{
    auto& wobble = stone.animator();
    // `x0` is read from where the stone is now, so a wobble begun in mid-swing would leave it off
    // its place.
    if (wobble.playing()) {
        return;
    }
    const float x0 = stone.x();
    wobble.x()
        .addKeyframe(kWobble, x0 - 8, velbric::animator::Keyframe::LINEAR)
        .addKeyframe(2 * kWobble, x0 + 8, velbric::animator::Keyframe::LINEAR)
        .addKeyframe(3 * kWobble, x0, velbric::animator::Keyframe::LINEAR);
    wobble.play();
}

void Hopping::hopTo(float x, float y, std::function<void()> landed)
{
    _hopping = true;
    data().audio_sfx_hop()->play();
    _mippo->setState(HoppingData::SEQUENCE_MIPPO_STATE_HOP, -1);
    auto& hop = _mippo->animator();
    hop.reset();
    // The smaller y is the higher end, so the hop clears both: from 598 to 548 it peaks at 458.
    const float top = std::min(_mippo->y(), y) - kHopHeight;
    hop.x().addKeyframe(kHopSeconds, x, velbric::animator::Keyframe::LINEAR);
    hop.y().addKeyframe(kHopSeconds / 2, top).addKeyframe(kHopSeconds, y);
    hop.addFinishScript(this, [this, landed = std::move(landed)] {
        // Cleared before the call because `landed` may start the hop to the flag, which sets it
        // again.
        _hopping = false;
        landed();
    });
    hop.play();
}

void Hopping::landed()
{
    ++_hopped;
    // A hop in the air at time-up still lands; returning here leaves the cheer in place.
    if (outcome().decided()) {
        return;
    }
    if (!_path.complete()) {
        _mippo->setState(HoppingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
        _path.shine();
        return;
    }
    // The last stone: decide now, so the clock stops, then the last hop to the flag.
    finish(trophiesFor(_hopped, row().stones, secondsLeft() / seconds()), kHopSeconds + kAfterAcross);
    // This hop has its own script instead of `landed`, so it is not counted as a stone. The wait
    // given to `finish` includes its length, which leaves `kAfterAcross` for the cheer.
    hopTo(_flag->x() - 10, _flag->y() + 50, [this] {
        _mippo->setState(HoppingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        data().audio_sfx_across()->play();
        data().audio_vo_hop_across()->play();
    });
}

void Hopping::timeUp()
{
    // With no share of time left the best is one trophy: of 7 stones, 4 landed on give one and 3
    // give none. A stone tapped but not yet reached does not count.
    finish(trophiesFor(_hopped, row().stones, 0), kAfterTimeUp);
    _path.dim();
    _mippo->setState(HoppingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_hop_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Hopping::helpLines()
{
    return {data().audio_vo_hop_help()};
}

void Hopping::onDispose()
{
    _path.clear();
    _mippo = nullptr;
    _flag = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::hopping
