#pragma once

#include <cstdint>

namespace units::shared::game {

/// The rounds of a level and the errors it allows: a level is won with its last round, lost at
/// its error limit. The game says when a round is won and when the child errs, and does what the
/// answer says (the next round, the end screen with `result()`, the game-over). What a round is
/// stays the game's: a question, a story, a group of crates, a row of catches. Owned by the game;
/// a level choice starts it afresh.
class Rounds {
public:
    struct Level {
        /// Rounds to win for the level (0: it is won before it starts).
        int rounds = 1;
        /// Errors that lose the level; 0: the level has no limit and is never lost.
        int errorLimit = 0;
    };

    /// What a round won or an error leads to.
    enum class Step : std::uint8_t {
        Play,       ///< an error below the limit: play on in the same round
        NextRound,  ///< a round won and more to come
        Won,        ///< the level's last round won
        Lost,       ///< the error that reaches the limit
    };

    /// What the end screen is handed.
    struct Result {
        bool won = false;
        bool lost = false;
        int roundsWon = 0;
        int rounds = 0;
        int errors = 0;
    };

    /// A level begins: its first round, no errors.
    void start(Level level);
    /// The level's numbers change as it goes (a round that needs more wins); the counts stay.
    void setLevel(Level level);

    /// The current round is won. A level already won stays won.
    Step win();
    /// The child errs: counted, and `Lost` from the error that reaches the limit on.
    Step error();
    /// One round won fewer (a question given up, a step back); false, with nothing changed, in
    /// the first round.
    bool back();
    /// Errors counted afresh (a right answer where only errors in a row count).
    void clearErrors() { _errors = 0; }
    /// Rounds counted afresh from the first, the errors kept.
    void clearWins() { _won = 0; }

    /// The round in play, from 1 (past the last once the level is won).
    [[nodiscard]] int round() const { return _won + 1; }
    [[nodiscard]] int roundsWon() const { return _won; }
    [[nodiscard]] int rounds() const { return _level.rounds; }
    [[nodiscard]] int errors() const { return _errors; }
    [[nodiscard]] int errorLimit() const { return _level.errorLimit; }
    /// Errors still allowed before the level is lost; -1 without a limit.
    [[nodiscard]] int errorsLeft() const;
    [[nodiscard]] bool won() const { return _won >= _level.rounds; }
    [[nodiscard]] bool lost() const { return _level.errorLimit > 0 && _errors >= _level.errorLimit; }
    [[nodiscard]] Result result() const;

private:
    Level _level;
    int _won = 0;
    int _errors = 0;
};

}  // namespace units::shared::game
