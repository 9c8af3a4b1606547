/*
 * Turns swipes on the teddy into tosses at a basket and ends once enough are caught or the time is
 * up. toss() fixes where the teddy will come down and starts an arc towards it; whether it is
 * caught is decided at the end of the flight, against the basket's place at that moment, and
 * landed() then counts it and either finishes or brings the teddy back. _tally holds the spot, the
 * catches and whether another toss may start, and _patrol slides the basket on levels with a
 * slideSeconds above 0.
 */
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

// Level 2 narrows the catch from 170 to 130 units across; level 3 keeps that width and sets the
// basket moving.
const std::array<Level, 3> Tossing::kLevels{{
    Level{.catches = 3, .seconds = 40, .catchHalf = 85, .slideSeconds = 0},
    Level{.catches = 4, .seconds = 35, .catchHalf = 65, .slideSeconds = 0},
    Level{.catches = 5, .seconds = 30, .catchHalf = 65, .slideSeconds = 2.5},
}};

void Tossing::build()
{
    auto screen = data().layout_tossing();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _bag = screen->bag();
    _basket = screen->basket();
    auto& score = *screen->score();
    // As many stars as the highest catches value in kLevels. The teddy is handed over while it
    // still lies where the layout puts it.
    _tally.setup({score.star1(), score.star2(), score.star3(), score.star4(), score.star5()}, row().catches, *_bag);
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
    if (row().slideSeconds > 0) {
        // The basket covers 564 units in 2.5 s, on average about 135 during one flight of 0.6 s.
        // That is more than catchHalf, so the child has to aim ahead of it.
        _patrol.start(*_basket, kFenceLeft, kFenceRight, row().slideSeconds);
    }
}

void Tossing::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    if (auto way = _fling.follow(touch, *_bag, outcome().clockRuns() && !board().inHelp() && _tally.ready())) {
        toss(*way);
    }
}

void Tossing::toss(shared::game::Fling::Way way)
{
    data().audio_sfx_toss()->play();
    _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_TOSS, -1);
    // The landing point is settled at the swipe and doesn't follow the basket. The clamp stops a
    // very flat swipe from sending the teddy far off the field.
    const float x =
        std::clamp(shared::game::Fling::crossX(_tally.spotX(), _tally.spotY(), way, kRimY), -100.0F, 1124.0F);
    auto& flight = _tally.shoot(*_bag, x, kFlightSeconds, kFarScale);
    // Smaller y is higher up: the teddy passes its peak at y = 175 after 0.3 s and is down on the
    // rim line at 345 after 0.6 s.
    flight.y()
        .addKeyframe(kFlightSeconds / 2, kRimY - kArcHeight, velbric::animator::Keyframe::SMOOTH)
        .addKeyframe(kFlightSeconds, kRimY, velbric::animator::Keyframe::SMOOTH);
    flight.addFinishScript(this, [this, x] {
        // Where the basket stands as the teddy comes down decides.
        const bool in = std::abs(x - _basket->x()) <= row().catchHalf;
        if (in) {
            // The teddy may come down near the edge, so it is moved to the basket's middle and 40
            // units below the rim. Bringing the basket to the front then makes the teddy look as
            // if it were inside.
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
    // A teddy still in the air when the time ran out comes down too late to count, as the trophies
    // are already given.
    if (outcome().decided()) {
        return;
    }
    const bool full = _tally.land(in);
    if (in) {
        data().audio_sfx_in()->play();
        data().audio_vo_toss_in()->play();
    } else {
        data().audio_sfx_miss()->play();
        data().audio_vo_toss_again()->play();
    }
    if (full) {
        // Also called on levels where play() started no patrol, as in timeUp() and onDispose(), so
        // stop() has to cope with that.
        _patrol.stop();
        _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
        finish(trophiesFor(_tally.count(), row().catches, secondsLeft() / seconds()), kAfterDone);
        delays().after(1, [this] { data().audio_vo_toss_done()->play(); });
        return;
    }
    // Reached after a catch as well as a miss, while more catches are needed.
    delays().after(kBackAfter, [this] {
        _tally.back(*_bag);
        _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    });
}

void Tossing::timeUp()
{
    _patrol.stop();
    finish(trophiesFor(_tally.count(), row().catches, 0), kAfterTimeUp);
    _mippo->setState(TossingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_toss_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Tossing::helpLines()
{
    return {data().audio_vo_toss_help()};
}

void Tossing::onDispose()
{
    // Stopped while _basket still holds the node that the patrol was started on.
    _patrol.stop();
    _tally.clear();
    _mippo = nullptr;
    _bag = nullptr;
    _basket = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::tossing
