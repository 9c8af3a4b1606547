#pragma once

#include "base/Ref.h"
#include "velbric/core/Node.h"

namespace units::unit1::game::common {

/// Walks a node from one x to another and back, smoothly, for as long as it is not stopped:
/// the goalkeeper in front of the goal, the basket that slides along the fence. The walk is the
/// node's own animator, so a help pauses it with every animator.
class Patrol {
public:
    /// Starts at `fromX` and takes `seconds` for each way.
    void start(velbric::core::Node& node, float fromX, float toX, double seconds);
    void stop();
    [[nodiscard]] bool walking() const { return static_cast<bool>(_node); }

private:
    void leg();

    base::Ref<velbric::core::Node> _node;
    float _from = 0;
    float _to = 0;
    double _seconds = 0;
};

}  // namespace units::unit1::game::common
