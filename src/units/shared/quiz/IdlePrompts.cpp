/*
 * Maps the rungs of an idle ladder to actions on the quiz: repeat, hint, then a spoken line and a
 * fresh grid. The ladder holds callbacks into this object and reads the quiz's state at the moment
 * it asks.
 */
#include "units/shared/quiz/IdlePrompts.h"

#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"

namespace units::shared::quiz {

IdlePrompts::IdlePrompts(Quiz& quiz)
    : _quiz(quiz),
      _ladder(quiz.delays, {.first = quiz.unit.behaviour.idleFirst,
                            .later = quiz.unit.behaviour.idleLater,
                            .quiet = [this] { return _quiz.tutorialStep != 0 || _quiz.levelEnded; },
                            .prompt = [this](int rung) { return prompt(rung); }})
{
}

bool IdlePrompts::prompt(int rung)
{
    if (_quiz.rounds() == nullptr) {
        return false;
    }
    if (rung == 0) {
        _quiz.repeatCurrentQuestion(true);
    } else if (rung == 1) {
        _quiz.playHint();
        _quiz.grid()->wiggleCorrectIcons();
    } else {
        const auto& l = _quiz.unit.lines;
        // The unit's own line wins. Otherwise the rotation, which counts from 1, picks one of two:
        // a 2 gives index 1.
        _quiz.say(!l.idleAnother.empty()
                      ? l.idleAnother
                      : l.anotherQuestion.at(static_cast<std::size_t>(_quiz.anotherRotation.next(2) - 1)));
        _quiz.delays.after(3, [this] { newGrid(); });
        return false;
    }
    return true;
}

void IdlePrompts::newGrid()
{
    // Part and score go back to their start, and the old grid's delays and hand are stopped,
    // before the new grid and round begin.
    _quiz.rounds()->part = 1;
    _quiz.score = 0;
    _quiz.gridDelays.cancelAll();
    _quiz.grid()->stopHand();
    _quiz.grid()->createGrid();
    _quiz.rounds()->startRound();
}

}  // namespace units::shared::quiz
