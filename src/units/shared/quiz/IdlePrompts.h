#pragma once

#include "units/shared/game/IdleLadder.h"

namespace units::shared::quiz {

class Quiz;

/// What the quiz does while the child does nothing: first the question again, then a hint and a
/// wiggle of the answers, then "let's try another" and a fresh grid. The rungs' waits are the
/// kit's ladder; the quiz says what each does. Owned by the quiz for its whole life; quiet during
/// a tutorial and once the level has ended.
class IdlePrompts {
public:
    explicit IdlePrompts(Quiz& quiz);

    /// Waits again from now; `resetTimes` starts the ladder over from the question.
    void reset(bool resetTimes = true) { _ladder.reset(resetTimes); }
    void cancel() { _ladder.cancel(); }

private:
    bool prompt(int rung);
    void newGrid();

    Quiz& _quiz;
    game::IdleLadder _ladder;
};

}  // namespace units::shared::quiz
