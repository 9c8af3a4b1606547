#pragma once

#include "units/shared/game/Delays.h"

namespace units::shared::quiz {

class Quiz;

/// The tutorial of a level and its short form: which one a level gets from what the child has
/// already seen, the steps its lines and stars move through, the time-outs that point at the
/// squares, and the hand that takes over. Owned by the quiz for its whole life; the steps
/// themselves are the quiz's `tutorialStep` and `miniTutorialStep`, which its companions read.
class Tutorial {
public:
    explicit Tutorial(Quiz& quiz);

    /// Sets the steps for a level about to start: none, the short tutorial or the full one.
    void choose();
    /// The timer arrow blinks while the intro speaks of it.
    void flashArrow();

    // The ends of the tutorial's lines.
    void introEnded();
    void doYouSeeEnded();
    void greatJobEnded();

    /// A star landed on the grid: the step it moves on to.
    void starLanded();
    /// The child touched a tile: the hand waits another 10 s.
    void tapped();
    /// The child found an answer: the time-outs stop.
    void found();
    /// The hand takes over the grid.
    void handTakesOver();

private:
    void timeOut();

    Quiz& _quiz;
    game::Delays::Id _timeOut = 0;
    game::Delays::Id _secondTimeOut = 0;
};

}  // namespace units::shared::quiz
