/*
 * Builds a winding tunnel and moves Mippo along its middle line after the finger. `tunnelY` gives
 * that line for the hoops, for Mippo's place and for the test of the finger, so the three agree.
 * `onTouchEvent` passes accepted moves to `crawlTo`, which ends the challenge at the exit, while
 * `timeUp` ends it from the clock. Both go through `finish`, where only the first decision counts.
 */
#include "units/unit1/game/crawling/Crawling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "base/Error.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit1::game::crawling {

namespace {

constexpr float kMiddleY = 500;
constexpr float kHoopEvery = 60;
constexpr float kFeetBelow = 60;
constexpr double kAfterOut = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.4;

}  // namespace

const std::array<Level, 3> Crawling::kLevels{{
    Level{.seconds = 40, .bend = 0, .waves = 0},
    Level{.seconds = 35, .bend = 60, .waves = 1},
    Level{.seconds = 30, .bend = 90, .waves = 1.5F},
}};

float Crawling::tunnelY(float x) const
{
    const float along = std::clamp((x - kStartX) / (kEndX - kStartX), 0.0F, 1.0F);
    // Level 2 (bend 60, one wave) gives 440 a quarter of the way along, which is higher on the
    // screen, and 560 at three quarters.
    return kMiddleY - row().bend * std::sin(along * row().waves * 2 * std::numbers::pi_v<float>);
}

int Crawling::crawled() const
{
    const float along = (_mippo->x() - kStartX) / (kEndX - kStartX);
    // Adding 0.5 before the floor rounds to the nearest hundredth: x = 502 is 49.6 percent and
    // counts as 50, just enough for a trophy at time-up.
    return static_cast<int>(std::floor(std::clamp(along, 0.0F, 1.0F) * 100 + 0.5F));
}

void Crawling::build()
{
    auto screen = data().layout_crawling();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    auto& tunnel = *screen->tunnel();
    using Hoop = base::Ref<velbric::assets::Animation> (CrawlingData::*)() const;
    constexpr std::array<Hoop, 3> kHoops{&CrawlingData::animation_hoop_red, &CrawlingData::animation_hoop_yellow,
                                         &CrawlingData::animation_hoop_blue};
    std::size_t i = 0;
    // Hoops stand at 110, 170 and so on up to 890, fourteen in all, and `i` takes the three
    // pictures in turn.
    for (float x = kStartX; x <= kEndX + 1; x += kHoopEvery, ++i) {
        auto hoop = base::make<velbric::ui::AnimationNode>((data().*kHoops.at(i % kHoops.size()))());
        hoop->setPosition(x, tunnelY(x));
        hoop->setTouchable(false);
        tunnel.addNode(hoop);
    }
    _mippo->setPosition(kStartX, tunnelY(kStartX) + kFeetBelow);
    _mippo->setState(CrawlingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto music = data().audio_music_crawling();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Crawling::introduce(std::function<void()> then)
{
    invite(*_mippo, CrawlingData::SEQUENCE_MIPPO_STATE_CRAWL, CrawlingData::SEQUENCE_MIPPO_STATE_IDLE,
           data().audio_vo_crawl_intro(), std::move(then));
}

// Nothing to start here: the base sets the outcome answering just before this call, and touches go
// by `clockRuns`.
void Crawling::play() {}

void Crawling::onTouchEvent(velbric::core::TouchEvent& event)
{
    LevelChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    // A help drops the hold too, so the child must press Mippo again after it.
    if (!outcome().clockRuns() || board().inHelp()) {
        _holding = false;
        return;
    }
    if (touch.isBegan()) {
        _holding = touch.node() == _mippo.get();
    } else if (touch.isMoved() && _holding) {
        // Mippo at 200 with the finger at 400 goes to 290, and the finger's height is tested
        // against the tunnel there, not at 400. A move that fails the test keeps the hold, so the
        // drag can go on once the finger is back.
        const float x = std::min(touch.globalX(), _mippo->x() + kMaxStep);
        if (x > _mippo->x() && std::abs(touch.globalY() - tunnelY(x)) <= kBand) {
            crawlTo(x);
        }
    } else if (touch.isEnded() && _holding) {
        _holding = false;
        if (!outcome().decided()) {
            _mippo->setState(CrawlingData::SEQUENCE_MIPPO_STATE_IDLE, -1);
        }
    }
}

void Crawling::crawlTo(float x)
{
    x = std::min(x, kEndX);
    _mippo->setPosition(x, tunnelY(x) + kFeetBelow);
    if (_mippo->stateIndex() != CrawlingData::SEQUENCE_MIPPO_STATE_CRAWL) {
        _mippo->setState(CrawlingData::SEQUENCE_MIPPO_STATE_CRAWL, -1);
    }
    if (x < kEndX) {
        return;
    }
    _holding = false;
    _mippo->setState(CrawlingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_sfx_out()->play();
    data().audio_vo_crawl_out()->play();
    // The full way is passed as 100 of 100, so only the time decides: 20 of 40 seconds left gives
    // two trophies, 10 gives one.
    finish(trophiesFor(100, 100, secondsLeft() / seconds()), kAfterOut);
}

void Crawling::timeUp()
{
    _holding = false;
    finish(trophiesFor(crawled(), 100, 0), kAfterTimeUp);
    _mippo->setState(CrawlingData::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_crawl_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Crawling::helpLines()
{
    return {data().audio_vo_crawl_help()};
}

void Crawling::onDispose()
{
    _mippo = nullptr;
    LevelChallenge::onDispose();
}

}  // namespace units::unit1::game::crawling
