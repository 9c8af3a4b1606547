#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/Fling.h"
#include "units/unit1/game/common/Patrol.h"
#include "units/unit1/game/common/ShotTally.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/kicking/KickingData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::kicking {

/// One level of the kicking challenge.
struct Level {
    int goals;
    double seconds;
    double keeperSeconds;  ///< from post to post; 0 for no keeper
};

/// Unit 1's kicking challenge: the child swipes the ball from the spot towards the goal, Mippo
/// kicks, and the ball flies the way of the swipe; inside the posts it is a goal and a star
/// lights. From level 2 on Drakko keeps the goal, walking from post to post, and stops a ball
/// that comes to him. Level 1 asks for 3 goals in 40 s, level 2 for 4 in 35 s with a slow
/// keeper, level 3 for 5 in 30 s with a quicker one; the trophies follow the timed challenges'
/// rule.
class Kicking : public common::LevelChallenge<Kicking, KickingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.kicking::Kicking";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    /// The goal line and the posts' inner sides, and how far from them a ball still goes in.
    static constexpr float kGoalLineY = 300;
    static constexpr float kLeftPost = 268;
    static constexpr float kRightPost = 756;
    static constexpr float kBallRoom = 40;
    /// Half the width that the keeper covers.
    static constexpr float kKeeperReach = 60;
    static constexpr double kFlightSeconds = 0.5;

    using LevelChallenge::LevelChallenge;

    [[nodiscard]] int goals() const { return _tally.count(); }
    [[nodiscard]] int collected() const override { return goals(); }
    [[nodiscard]] int shots() const { return _tally.shots(); }
    [[nodiscard]] velbric::core::Node& ball() const { return *_ball; }
    [[nodiscard]] velbric::core::Node& keeper() const { return *_keeper; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void kick(shared::game::Fling::Way way);
    void landed(bool goal);

    shared::game::Fling _fling;
    common::Patrol _patrol;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::Node> _ball;
    base::Ref<velbric::core::Node> _keeper;
    common::ShotTally _tally;
};

}  // namespace units::unit1::game::kicking
