#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit1/game/common/StepPath.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/hopping/HoppingData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::hopping {

/// One level of the hopping challenge.
struct Level {
    int stones;
    double seconds;
    float rise;  ///< how far the zigzag rows lie apart, in design units
};

/// Unit 1's hopping challenge: stepping stones lead over a pond to a flag, and each tap on the
/// stone that shines makes Mippo hop onto it; a tap on another stone only wobbles it. Hopping
/// onto the last stone takes Mippo to the flag. All the way with time to spare wins two
/// trophies, all the way or past half of the stones one, fewer none. Level 1 has 5 stones in a
/// row in 40 s, level 2 has 7 zigzagging in 35 s, level 3 has 9 spread over two rows in 30 s.
class Hopping : public common::LevelChallenge<Hopping, HoppingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.hopping::Hopping";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    static constexpr double kHopSeconds = 0.5;

    using LevelChallenge::LevelChallenge;

    [[nodiscard]] int hopped() const { return _hopped; }
    [[nodiscard]] int collected() const override { return hopped(); }
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::SequenceNode>>& stones() const { return _path.steps(); }
    [[nodiscard]] bool hopping() const { return _hopping; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void hopTo(float x, float y, std::function<void()> landed);
    void landed();
    void wobble(velbric::core::Node& stone);

    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::Node> _flag;
    common::StepPath _path{{.wait = HoppingData::SEQUENCE_STONE_STATE_WAIT,
                            .next = HoppingData::SEQUENCE_STONE_STATE_NEXT,
                            .done = HoppingData::SEQUENCE_STONE_STATE_DONE}};
    int _hopped = 0;
    bool _hopping = false;
};

}  // namespace units::unit1::game::hopping
