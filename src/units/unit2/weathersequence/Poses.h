#pragma once

#include <cstdint>
#include <optional>

namespace units::unit2::weathersequence {

/// The poses of the crossing character, by the index of its animation's state.
enum class Pose : std::uint8_t {
    Wrong = 0,
    IdleTimeOut = 1,
    Idle = 2,
    Fright = 3,
    Cheering = 4,
    Rest = 5,
    Crossing = 6,
    Entering = 7,
    Stopping = 8,
    WithLantern = 9,
    EndGame = 10,
    EndGameLoop = 11,
};

/// Which pose follows which for the crossing character, and when a fright may show. A hedge
/// warning frightens a waiting character at once; one that is busy (showing that the bridge is
/// wrong, cheering, walking) takes fright when it is waiting again, so that the end of its pose,
/// on which the game goes on, is never lost.
///
/// Owned by the game scene, one for the character of the round.
class Poses {
public:
    /// The pose now shown.
    [[nodiscard]] Pose pose() const { return _pose; }
    void set(Pose pose)
    {
        _pose = pose;
        _frightWaits = _frightWaits && pose != Pose::EndGame;
    }
    /// A hedge warning: true when the fright shows now (the pose is then `Fright`).
    bool fright();
    /// The pose `ended` finished by itself: the pose that follows it, if any.
    std::optional<Pose> ended(Pose ended);
    [[nodiscard]] bool frightWaits() const { return _frightWaits; }

private:
    Pose _pose = Pose::Entering;
    bool _frightWaits = false;
};

}  // namespace units::unit2::weathersequence
