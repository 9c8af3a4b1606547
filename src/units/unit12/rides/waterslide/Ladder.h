#pragma once

#include <array>
#include <cstdint>

#include "base/Ref.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit12::rides::waterslide {

class Boat;
class GameWaterSlide;
class WaterSlideData;

/// The ladder up to the water slide and the martians waiting on it (`green_1` at the top to
/// `green_8` at the bottom): a question's martians stand at the top of it. Sent, they climb into
/// the rafts one after another; at the easy level the child may also drag them in by hand. The
/// scene file stores the class on the ladder's root; the slide screen owns it.
class Ladder : public velbric::core::NodeGroup {
    VELBRIC_NODE(Ladder, "units.unit12.rides.waterslide::Ladder")
public:
    static constexpr int kMartians = 8;
    /// Between two martians climbing into the rafts, and the climb of each, seconds.
    static constexpr double kClimbApart = 0.35;
    static constexpr double kClimbSeconds = 0.5;

    void setData(WaterSlideData& data, GameWaterSlide& scene, Boat& rafts);

    /// `count` martians wait at the top of the ladder.
    void showAliens(int count);
    /// No martian waits (before the next question).
    void hideAliens(int count);
    /// The waiting martians back on their steps; `draggable` lets the child carry them.
    void resetAliens(bool draggable);
    /// The martians still waiting climb into the rafts, then the rafts ride down.
    void animationAlien(int answer, bool toRafts, bool right);
    /// The martian the child carried sat down in a raft.
    void colocated();
    /// The martian the child carried goes back to its step.
    void backPosition();
    /// The tutorial: the martians it seated by hand are gone from the ladder.
    void hideAlinesTutorial();

    /// The waiting martian under `node` that the child may pick up, or none.
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> pickable(const velbric::core::Node* node);
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> martian(int n) const;
    /// Martians still waiting on the ladder.
    [[nodiscard]] int waiting() const;
    [[nodiscard]] bool draggable() const { return _draggable; }

private:
    enum class Step : std::uint8_t { Away, Waiting, Carried, Seated };
    void place(int n);

    WaterSlideData* _data = nullptr;
    GameWaterSlide* _scene = nullptr;
    Boat* _rafts = nullptr;
    std::array<velbric::display::Point, kMartians> _steps{};
    std::array<Step, kMartians> _state{};
    base::Ref<velbric::animator::Animator> _climb;
    int _carried = 0;
    bool _draggable = false;
    bool _known = false;
};

}  // namespace units::unit12::rides::waterslide
