#pragma once

#include <cstdint>
#include <functional>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardHost.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::boardgame {

class BoardData;
struct BoardRow;

/// The last screen of every challenge of a board game, in both units: the player's alien in its
/// colour with 0, 1 or 2 trophies popping in (each with a bell), or comforted when none were won,
/// the tune and a line for the count. A challenge that is over empties its own scene and adds
/// one; when its lines are over it reports the count to the board (once) and makes the board
/// scene current again, where the board scores it and the next turn begins.
///
/// It holds the board scene by a `Ref`, so the board outlives the challenge scene that shows it.
///
/// A game played without a board (unit 1's copy-me game) shows the same screen in a scene of its
/// own: it hands over the pictures and sounds, the alien's colour and what to do once it is over.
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
    /// Without a board: `art` from a unit's board bindings (`art()`), the alien in `color`, and
    /// `done` called once when the screen is over (its scene leaves then). The scene's own arrival
    /// fades it in.
    TrophyScene(TrophyArt art, std::uint32_t color, int trophies, std::function<void()> done);

    /// The trophy screen's pictures and sounds from a unit's board bindings (a fresh screen).
    [[nodiscard]] static TrophyArt art(const BoardData& data, const BoardRow& row);

    [[nodiscard]] int trophies() const { return _trophies; }
    /// Whether the screen is over (for a board, the count went to it).
    [[nodiscard]] bool reported() const { return _reported; }
    /// Seconds from going on stage to the way back.
    [[nodiscard]] double seconds() const { return _seconds; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    [[nodiscard]] BoardHost& host() const;
    void finish();
    void backToBoard();

    base::Ref<kidora::KidoraScene> _root;
    std::function<void()> _done;
    TrophyArt _art;
    std::uint32_t _color = 0;
    int _trophies = 0;
    double _seconds = 0;
    bool _started = false;
    bool _reported = false;
};

}  // namespace units::shared::boardgame
