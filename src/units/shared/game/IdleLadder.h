#pragma once

#include <functional>

#include "units/shared/game/Delays.h"

namespace units::shared::game {

/// What a game does while the child does nothing, as a ladder of prompts: the first comes after
/// `first` seconds without a touch, each later one `later` seconds after the one before. A touch
/// (`reset`) waits again, from the bottom of the ladder or from where it stands. The game says
/// what each rung does and when the ladder is quiet (a tutorial, the end of a level). A ladder
/// may hold at each prompt until the game waits again when the prompt is over (so a prompt's own
/// time never counts as idle), and may start over at its bottom after its last rung. Its waits go
/// on the game's delays. Owned by the game.
class IdleLadder {
public:
    struct Setup {
        double first = 5;
        double later = 10;
        /// Whether the ladder waits at all now.
        std::function<bool()> quiet;
        /// The prompt of rung `rung` (0 first); returns whether the ladder goes on climbing.
        std::function<bool(int rung)> prompt;
        /// Whether the ladder stands still after a prompt until `reset(false)` (or `wait`).
        bool holdsAtPrompt = false;
        /// Rungs after which the ladder starts over at its first; 0: it climbs on.
        int rungs = 0;
    };

    IdleLadder(Delays& delays, Setup setup);

    /// Waits again from now; `fromBottom` starts the ladder over at its first rung.
    void reset(bool fromBottom = true);
    /// Waits `seconds` from now for the rung that stands, whatever its own wait.
    void wait(double seconds);
    void cancel();
    /// Holds the wait where it stands while `held` (a line or a demonstration plays, which is
    /// no idle time) and lets it run on from there when no longer; a wait set while held starts
    /// when the hold ends.
    void hold(bool held);
    /// The rung that prompts next (0 first), for a game whose play starts the ladder over.
    void setRung(int rung) { _rung = rung; }
    /// The waits of a game that tunes them while it runs.
    void setWaits(double first, double later);
    [[nodiscard]] int rung() const { return _rung; }
    /// Whether a wait runs, and the seconds left of it.
    [[nodiscard]] bool running() const { return _delays.pending(_timer) || _heldLeft >= 0; }
    [[nodiscard]] double left() const { return _heldLeft >= 0 ? _heldLeft : _delays.left(_timer); }
    [[nodiscard]] bool held() const { return _held; }

private:
    void prompt();

    Delays& _delays;
    Setup _setup;
    int _rung = 0;
    Delays::Id _timer = 0;
    bool _held = false;
    double _heldLeft = -1;  // The wait that a hold keeps; negative: none.
};

}  // namespace units::shared::game
