#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit1/game/climbing/ClimbingData.h"
#include "units/unit1/game/common/StepPath.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::climbing {

/// One level of the climbing challenge.
struct Level {
    int holds;
    double seconds;
    float spread;  ///< how far left and right of the middle the bumps lie, in design units
};

/// Unit 1's climbing challenge: a climbing wall with bumps to hold, and each tap on the bump
/// that shines makes Mippo climb up to it; a tap on a bump further up only shakes it. From the
/// last bump he climbs onto the top beside the flag. Level 1 has 6 bumps in a straight line in
/// 40 s, level 2 has 8 a little apart in 35 s, level 3 has 10 far apart in 30 s; the trophies
/// follow the timed challenges' rule.
class Climbing : public common::LevelChallenge<Climbing, ClimbingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.climbing::Climbing";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    static constexpr double kClimbSeconds = 0.45;

    using LevelChallenge::LevelChallenge;

    [[nodiscard]] int climbed() const { return _climbed; }
    [[nodiscard]] int collected() const override { return climbed(); }
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::SequenceNode>>& holds() const { return _path.steps(); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void climbTo(float x, float y, std::function<void()> arrived);
    void arrived();

    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::Node> _flag;
    common::StepPath _path{{.wait = ClimbingData::SEQUENCE_HOLD_STATE_WAIT,
                            .next = ClimbingData::SEQUENCE_HOLD_STATE_NEXT,
                            .done = ClimbingData::SEQUENCE_HOLD_STATE_DONE}};
    int _climbed = 0;
    bool _climbing = false;
};

}  // namespace units::unit1::game::climbing
