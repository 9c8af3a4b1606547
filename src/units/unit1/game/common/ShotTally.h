#pragma once

#include <vector>

#include "base/Ref.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"

namespace units::unit1::game::common {

/// A shot at a target, as the shooting challenges (the goals, the basket) play it: one ball (or
/// teddy) on its spot, one shot in the air at a time, flying out from the spot and coming back
/// to it; a row of stars, as many shown as the shots a level asks for, each lit by a shot that
/// goes in. Owned by its challenge.
class ShotTally {
public:
    /// Shows the first `goal` of `stars` (dim until scored) and remembers where `ball` lies.
    void setup(std::vector<base::Ref<velbric::core::Node>> stars, int goal, velbric::core::Node& ball);
    /// Lights the next star.
    void score();
    /// Whether the ball lies on its spot, ready for a shot.
    [[nodiscard]] bool ready() const { return !_flying; }
    /// A shot leaves the spot towards `x` (its end, in design units) in `seconds`, growing
    /// smaller to `farScale`: counted, and no other shot leaves until `back`. The caller gives
    /// the flight its height and what happens where it comes down.
    velbric::core::NodeAnimator& shoot(velbric::core::Node& ball, float x, double seconds, float farScale);
    /// The shot came down, in or not; lights a star when in. True once the goal is reached.
    bool land(bool in);
    /// The ball goes back to its spot for the next shot.
    void back(velbric::core::Node& ball);
    /// Puts the ball back on its spot, at its size, in front of its neighbours.
    void putBack(velbric::core::Node& ball) const;

    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] int shots() const { return _shots; }
    [[nodiscard]] int goal() const { return _goal; }
    [[nodiscard]] bool full() const { return _count >= _goal; }
    [[nodiscard]] float spotX() const { return _x; }
    [[nodiscard]] float spotY() const { return _y; }
    void clear() { _stars.clear(); }

private:
    std::vector<base::Ref<velbric::core::Node>> _stars;
    int _goal = 0;
    int _count = 0;
    int _shots = 0;
    bool _flying = false;
    float _x = 0;
    float _y = 0;
};

}  // namespace units::unit1::game::common
