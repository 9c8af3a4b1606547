#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/Fling.h"
#include "units/unit1/game/common/Patrol.h"
#include "units/unit1/game/common/ShotTally.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/tossing/TossingData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::tossing {

/// One level of the tossing challenge.
struct Level {
    int catches;
    double seconds;
    float catchHalf;      ///< how far from the basket's middle a teddy still goes in
    double slideSeconds;  ///< from one end of the fence to the other; 0 for a basket that stays
};

/// Unit 1's tossing challenge: the child swipes the teddy up towards the basket, Mippo tosses it
/// the swipe's way in an arc, and a teddy that comes down inside the basket's rim counts, with a
/// star. Level 1 asks for 3 in 40 s, level 2 for 4 in 35 s with a narrower catch, level 3 for 5
/// in 30 s with the basket sliding along the fence; the trophies follow the timed challenges'
/// rule.
class Tossing : public common::LevelChallenge<Tossing, TossingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.tossing::Tossing";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    /// The line of the basket's rim, where a teddy comes down.
    static constexpr float kRimY = 345;
    static constexpr double kFlightSeconds = 0.6;

    using LevelChallenge::LevelChallenge;

    [[nodiscard]] int caught() const { return _tally.count(); }
    [[nodiscard]] int collected() const override { return caught(); }
    [[nodiscard]] int throws() const { return _tally.shots(); }
    [[nodiscard]] velbric::core::Node& bag() const { return *_bag; }
    [[nodiscard]] velbric::core::Node& basket() const { return *_basket; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void toss(shared::game::Fling::Way way);
    void landed(bool in);

    shared::game::Fling _fling;
    common::Patrol _patrol;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::Node> _bag;
    base::Ref<velbric::core::Node> _basket;
    common::ShotTally _tally;
};

}  // namespace units::unit1::game::tossing
