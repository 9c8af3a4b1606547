#pragma once

#include "base/Ref.h"
#include "units/shared/boardgame/BoardHost.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::boardgame {

/// The last screen of every challenge of a board game, in both units: the player's alien in its
/// colour with 0, 1 or 2 trophies popping in (each with a bell), or comforted when none were won,
/// the tune and a line for the count. A challenge that is over empties its own scene and adds
/// one; when its lines are over it reports the count to the board (once) and makes the board
/// scene current again, where the board scores it and the next turn begins.
///
/// It holds the board scene by a `Ref`, so the board outlives the challenge scene that shows it.
class TrophyScene : public velbric::core::NodeGroup {
    VELBRIC_NODE(TrophyScene, "units.shared.boardgame::TrophyScene")
public:
    /// Seconds before the first trophy lands, and between two.
    static constexpr double kFirstTrophy = 0.9;
    static constexpr double kNextTrophy = 0.8;
    /// Seconds of rest after the line and the trophies, before the way back.
    static constexpr double kRest = 1.5;

    TrophyScene() = default;
    /// `root` is the board game scene (also the `BoardHost`); `trophies` is clamped to 0..2.
    TrophyScene(base::Ref<kidora::KidoraScene> root, int trophies);

    [[nodiscard]] int trophies() const { return _trophies; }
    /// Whether the count went to the board (at the end of the screen).
    [[nodiscard]] bool reported() const { return _reported; }
    /// Seconds from going on stage to the way back.
    [[nodiscard]] double seconds() const { return _seconds; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    [[nodiscard]] BoardHost& host() const;
    void finish();

    base::Ref<kidora::KidoraScene> _root;
    TrophyArt _art;
    int _trophies = 0;
    double _seconds = 0;
    bool _started = false;
    bool _reported = false;
};

}  // namespace units::shared::boardgame
