#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::boardgame {

/// The clock face of a board game's challenge: its states run from a full face to an empty one,
/// and the challenge tells it, every frame, the share of its time that is left. From a quarter
/// left it ticks; at none it rings, shakes for 1.95 s and lets the alarm fade over its last
/// second. One clock serves a whole challenge (the cannon's question, a ride's laps, a movement
/// game); the board scene makes it, the challenge adds it to its own scene and drives it.
class ChallengeClock : public velbric::ui::SequenceNode {
    VELBRIC_NODE(ChallengeClock, "units.shared.boardgame::ChallengeClock")
public:
    static constexpr double kHurryShare = 0.25;
    static constexpr double kShakeSeconds = 1.95;
    static constexpr double kShakeStep = 0.05;

    ChallengeClock() = default;
    /// A full, silent clock over `face`, ticking `hurry` and ringing `alarm`.
    ChallengeClock(base::Ref<velbric::assets::Sequence> face, base::Ref<velbric::assets::Audio> hurry,
                   base::Ref<velbric::assets::Audio> alarm);

    /// The share of the time left, clamped to 0..1; shows its face at once. Zero rings and shakes
    /// once: later shares, zero included, change nothing more.
    void setPercentage(double share);
    /// Stops the tick (a ride pauses it while a line plays); an alarm that rings fades by itself.
    void stop();

    /// Whether the time is up (a share of 0 was given).
    [[nodiscard]] bool rang() const { return _rang; }
    /// The face for `share` on a clock of `states` faces: the whole part of (states - 1) x the
    /// share gone.
    [[nodiscard]] static std::int32_t stateFor(double share, std::int32_t states);

private:
    void ring();

    base::Ref<velbric::assets::Audio> _hurry;
    base::Ref<velbric::assets::Audio> _alarm;
    bool _rang = false;
};

}  // namespace units::shared::boardgame
