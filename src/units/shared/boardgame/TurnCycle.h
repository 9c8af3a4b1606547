#pragma once

#include "units/shared/boardgame/BoardSettings.h"

namespace units::shared::boardgame {

/// What the board does after the opening line and after each challenge's trophies.
struct TurnStep {
    enum class Kind {
        Walk,       ///< `player` walks one tile and plays its challenge
        FinalWalk,  ///< every piece stands on tile 6: all walk to the finish
    };
    Kind kind = Kind::Walk;
    int player = 1;
    /// A new cycle of turns begins (player 1 moves again; with one player, every move): what the
    /// last cycle's challenges handed over is let go.
    bool newCycle = false;
    bool operator==(const TurnStep&) const = default;
};

/// Gives the next turn: advances `config.turn` (1 to `players`, round again) and says whether a
/// cycle begins; once every player who takes part stands on tile 6 or beyond, the final walk,
/// which also lets go of the cycle's data.
[[nodiscard]] TurnStep nextTurn(Config& config);

}  // namespace units::shared::boardgame
