#include "units/unit1/game/tossing/Tossing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"

namespace units::unit1::game::tossing {

namespace {

constexpr std::array kLevels{
    Tossing::Level{.catches = 3, .seconds = 40, .catchHalf = 85, .slideSeconds = 0},
    Tossing::Level{.catches = 4, .seconds = 35, .catchHalf = 65, .slideSeconds = 0},
    Tossing::Level{.catches = 5, .seconds = 30, .catchHalf = 65, .slideSeconds = 2.5},
};

constexpr float kFenceLeft = 230;
constexpr float kFenceRight = 794;
constexpr float kArcHeight = 170;
constexpr float kInsideDrop = 40;
constexpr float kFarScale = 0.7F;
constexpr double kBackAfter = 0.9;
constexpr double kAfterDone = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

const Tossing::Level& Tossing::level(int level)
{
    return levelRow(kLevels, level, "Tossing.level()");
}

Tossing::Tossing(base::Ref<kidora::KidoraScene> root, base::Ref<TossingData> kept)
    : TimedChallenge(root, std::move(kept), level(boardLevel(root.get())).seconds),
      _level(level(boardLevel(root.get())))
{
}

void Tossing::build()
{
    auto screen = data().layout_tossing();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _bag = screen->bag();
    _basket = screen->basket();
    auto& score = *screen->score();
    _tally.setup({score.star1(), score.star2(), score.star3(), score.star4(), score.star5()}, _level.catches, *_bag);
    _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto music = data().audio_music_tossing();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Tossing::introduce(std::function<void()> then)
{
    invite(*_mippo, TossingData::SEQUENCE_MIPPO_STATE_TOSS, TossingData::SEQUENCE_MIPPO_STATE_IDLE,
           data().audio_vo_toss_intro(), std::move(then));
}

void Tossing::play()
{
    if (_level.slideSeconds > 0) {
        _patrol.start(*_basket, kFenceLeft, kFenceRight, _level.slideSeconds);
    }
}

void Tossing::onTouchEvent(velbric::core::TouchEvent& event)
{
    TimedChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    if (auto way = _fling.follow(touch, *_bag, outcome().clockRuns() && !board().inHelp() && !_flying)) {
        toss(*way);
    }
}

void Tossing::toss(common::Fling::Way way)
{
    _flying = true;
    ++_throws;
    data().audio_sfx_toss()->play();
    _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_TOSS, -1);
    const float x = std::clamp(common::Fling::crossX(_tally.spotX(), _tally.spotY(), way, kRimY), -100.0F, 1124.0F);
    auto& flight = _bag->animator();
    flight.reset();
    flight.x().addKeyframe(kFlightSeconds, x, velbric::animator::Keyframe::LINEAR);
    flight.y()
        .addKeyframe(kFlightSeconds / 2, kRimY - kArcHeight, velbric::animator::Keyframe::SMOOTH)
        .addKeyframe(kFlightSeconds, kRimY, velbric::animator::Keyframe::SMOOTH);
    flight.scaleX().addKeyframe(kFlightSeconds, kFarScale, velbric::animator::Keyframe::LINEAR);
    flight.scaleY().addKeyframe(kFlightSeconds, kFarScale, velbric::animator::Keyframe::LINEAR);
    flight.addFinishScript(this, [this, x] {
        // Where the basket stands as the teddy comes down decides.
        const bool in = std::abs(x - _basket->x()) <= _level.catchHalf;
        if (in) {
            _bag->setX(_basket->x());
            _bag->setY(kRimY + kInsideDrop);
            _basket->toFront();
        }
        landed(in);
    });
    flight.play();
}

void Tossing::landed(bool in)
{
    if (outcome().decided()) {
        return;
    }
    if (in) {
        _tally.score();
        data().audio_sfx_in()->play();
        data().audio_vo_toss_in()->play();
    } else {
        data().audio_sfx_miss()->play();
        data().audio_vo_toss_again()->play();
    }
    if (_tally.full()) {
        _patrol.stop();
        _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        finish(trophiesFor(_tally.count(), _level.catches, secondsLeft() / seconds()), kAfterDone);
        later(1, [this] { data().audio_vo_toss_done()->play(); });
        return;
    }
    later(kBackAfter, [this] {
        _tally.putBack(*_bag);
        _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
        _flying = false;
    });
}

void Tossing::timeUp()
{
    _patrol.stop();
    finish(trophiesFor(_tally.count(), _level.catches, 0), kAfterTimeUp);
    _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_toss_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Tossing::helpLines()
{
    return {data().audio_vo_toss_help()};
}

void Tossing::onDispose()
{
    _patrol.stop();
    _tally.clear();
    _mippo = nullptr;
    _bag = nullptr;
    _basket = nullptr;
    TimedChallenge::onDispose();
}

}  // namespace units::unit1::game::tossing
