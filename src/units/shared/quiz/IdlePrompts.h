#pragma once

#include "units/shared/game/Delays.h"

namespace units::shared::quiz {

class Quiz;

/// What the quiz does while the child does nothing: first the question again, then a hint and a
/// wiggle of the answers, then "let's try another" and a fresh grid. Owned by the quiz for its
/// whole life; quiet during a tutorial and once the level has ended.
class IdlePrompts {
public:
    explicit IdlePrompts(Quiz& quiz);

    /// Waits again from now; `resetTimes` starts the ladder over from the question.
    void reset(bool resetTimes = true);
    void cancel();

private:
    void prompt();
    void newGrid();

    Quiz& _quiz;
    int _times = 0;
    game::Delays::Id _timer = 0;
};

}  // namespace units::shared::quiz
