#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/swimming/SwimmingData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::swimming {

/// One level of the swimming challenge.
struct Level {
    int strokes;
    double seconds;
};

/// Unit 1's swimming challenge: Mippo swims a lane of the pool, one stroke for each tap on the
/// arm button that shines; the arms take turns, so a second tap on the same arm does nothing.
/// Level 1 asks for 10 strokes in 40 s, level 2 for 14 in 35 s, level 3 for 18 in 30 s; the
/// trophies follow the timed challenges' rule.
class Swimming : public common::LevelChallenge<Swimming, SwimmingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.swimming::Swimming";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    static constexpr double kStrokeSeconds = 0.3;

    using LevelChallenge::LevelChallenge;

    [[nodiscard]] int strokes() const { return _strokes; }
    [[nodiscard]] int collected() const override { return strokes(); }
    /// The arm that shines: 0 left, 1 right.
    [[nodiscard]] int nextArm() const { return _next; }
    [[nodiscard]] velbric::ui::SequenceNode& arm(int side) const { return *_arms.at(static_cast<std::size_t>(side)); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void shine();

    base::Ref<velbric::ui::SequenceNode> _mippo;
    std::array<base::Ref<velbric::ui::SequenceNode>, 2> _arms;
    float _startX = 0;
    int _strokes = 0;
    int _next = 0;
};

}  // namespace units::unit1::game::swimming
