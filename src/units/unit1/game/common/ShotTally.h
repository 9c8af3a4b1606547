#pragma once

#include <vector>

#include "base/Ref.h"
#include "velbric/core/Node.h"

namespace units::unit1::game::common {

/// What the shooting challenges (the goals, the basket) count with: a row of stars, as many
/// shown as the shots a level asks for, each lit by a shot that goes in, and the spot that the
/// ball or the teddy goes back to after each shot. Owned by its challenge.
class ShotTally {
public:
    /// Shows the first `goal` of `stars` (dim until scored) and remembers where `ball` lies.
    void setup(std::vector<base::Ref<velbric::core::Node>> stars, int goal, velbric::core::Node& ball);
    /// Lights the next star.
    void score();
    /// Puts the ball back on its spot, at its size, in front of its neighbours.
    void putBack(velbric::core::Node& ball) const;

    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] int goal() const { return _goal; }
    [[nodiscard]] bool full() const { return _count >= _goal; }
    [[nodiscard]] float spotX() const { return _x; }
    [[nodiscard]] float spotY() const { return _y; }
    void clear() { _stars.clear(); }

private:
    std::vector<base::Ref<velbric::core::Node>> _stars;
    int _goal = 0;
    int _count = 0;
    float _x = 0;
    float _y = 0;
};

}  // namespace units::unit1::game::common
