#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/shared/game/GameClock.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::boardgame {

/// The face of a board game challenge's clock: its states run from a full face to an empty one,
/// and the challenge shows on it, every frame, the share of its time that is left (its
/// `game::GameClock`, counting continuously, or a ride's own count). From a quarter left it ticks,
/// one loop that a line holds and lets go on; at none it rings, shakes for 1.95 s and lets the
/// alarm fade over its last second. One face serves a whole challenge (the cannon's question, a
/// ride's laps, a movement game); the board scene makes it, the challenge adds it to its own scene
/// and drives it.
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

    /// A challenge's clock of `seconds`, counting continuously and warning where this face ticks.
    [[nodiscard]] static game::GameClock clockFor(double seconds);

    /// The share of the time left, clamped to 0..1; shows its face at once. Zero rings and shakes
    /// once: later shares, zero included, change nothing more.
    void setPercentage(double share);
    /// Shows the share that `clock` has left.
    void show(const game::GameClock& clock) { setPercentage(clock.shareLeft()); }
    /// Stops the tick; the next share in the last quarter starts it again. An alarm that rings
    /// fades by itself.
    void stop();
    /// Holds the tick where it is while `held` (a ride's line plays over it) and lets it go on
    /// when no longer: the loop pauses and resumes, and does not start again from its beginning.
    /// A share given while held shows the face but starts no tick until the hold ends.
    void hold(bool held);

    [[nodiscard]] bool held() const { return _held; }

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
    bool _held = false;
};

}  // namespace units::shared::boardgame
