#pragma once

#include <cstdint>
#include <string>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::game {

/// The bar that shows a timed level's clock: a runner walks along a track towards a house, which
/// the game lights when its clock warns. The runner is the first child (a sequence node) of the group
/// tagged `runner`, and takes the sequence's states 0 idle, 1 jumping, 2 running, 3 arrived.
/// Knows nothing of the game: its clock (`GameClock`) or its finds move it. Made with each level;
/// the bar's nodes belong to the level's screen.
class ClockBar {
public:
    enum class State : std::uint8_t { Idle = 0, Jumping = 1, Running = 2, Arrived = 3 };
    struct Setup {
        std::string runner = "timer_mippo";
        std::string house = "timer_house";
        float start = 20;   ///< the runner's x at the start of the track
        float track = 475;  ///< design units from there to the house
    };

    ClockBar(velbric::core::NodeGroup& screen, Setup setup);

    /// Puts the runner at `share` (0 to 1) of the track.
    void place(double share);
    void show(State state);
    /// The house at the end of the track, none when the screen has none.
    [[nodiscard]] base::Ref<velbric::core::Node> house() const;

private:
    base::Weak<velbric::core::NodeGroup> _screen;
    Setup _setup;
};

}  // namespace units::shared::game
