#pragma once

#include <array>
#include <cstdint>

#include "units/unit11/activity/ActivityDataLayouts.h"

namespace velbric::assets {
class SequenceEvent;
}
namespace velbric::ui {
class Button;
}

namespace units::unit11::activity {

/// The friends at the piano: big Mippo and big Drakko at its ends, who wait, now and then clap
/// (Mippo) or wave (Drakko), and dance while keys are being played; and the four players, one
/// of whom fades in beside the piano with the chosen instrument and plays along. It keeps the
/// time since the last key. Drives the layout's nodes; owned by the piano scene, which is their
/// sequence listener and hands their events on.
class Friends {
public:
    /// Seconds after the last key for which the friends go on dancing and playing.
    static constexpr double kPlayDuration = 1;
    /// Seconds of a player's fade in or out.
    static constexpr double kFade = 0.25;

    /// The big friends' states (both sequences have the same seven).
    enum State : std::int32_t {
        Waiting = 0,
        WaitingToAction = 1,
        Action = 2,
        ActionToWaiting = 3,
        WaitingToDancing = 4,
        Dancing = 5,
        DancingToWaiting = 6,
    };
    /// The players' states.
    enum PlayerState : std::int32_t { Idle = 0, Play = 1 };

    /// The big friends start waiting; the players stay hidden.
    explicit Friends(activitydata_layouts::layout_S_main& main);

    /// A key has sounded: waiting friends start dancing and idle players play.
    void keyPlayed();
    /// Moves the time since the last key on.
    void update(double seconds);
    /// Whether a key has sounded within the last second.
    [[nodiscard]] bool playing() const { return _playTime >= 0; }
    /// A sequence of the big friends or the players has finished a state.
    void onFinish(const velbric::assets::SequenceEvent& event);

    /// Brings the player of `button` (one of the four instrument buttons, in order) when
    /// `selected`, or sends it away; the button takes no taps while its player fades.
    void choose(velbric::ui::Button& button, velbric::ui::SequenceNode& player, bool selected);

private:
    void nextBigState(velbric::ui::SequenceNode& friendNode);

    std::array<velbric::ui::SequenceNode*, 2> _big;
    std::array<velbric::ui::SequenceNode*, 4> _players;
    double _playTime = -1;  // seconds since the last key; negative: none for a second
};

}  // namespace units::unit11::activity
