#include "units/shared/quiz/IdlePrompts.h"

#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"

namespace units::shared::quiz {

IdlePrompts::IdlePrompts(Quiz& quiz) : _quiz(quiz) {}

void IdlePrompts::reset(bool resetTimes)
{
    if (_quiz.tutorialStep != 0 || _quiz.levelEnded) {
        return;
    }
    if (resetTimes) {
        _times = 0;
    }
    _quiz.delays.cancel(_timer);
    const auto& behaviour = _quiz.unit.behaviour;
    const double wait = _times == 0 ? behaviour.idleFirst : behaviour.idleLater;
    _timer = _quiz.delays.after(wait, [this] { prompt(); });
}

void IdlePrompts::cancel()
{
    _quiz.delays.cancel(_timer);
}

void IdlePrompts::prompt()
{
    if (_quiz.rounds() == nullptr || _quiz.levelEnded || _quiz.tutorialStep != 0) {
        return;
    }
    if (_times == 0) {
        _quiz.repeatCurrentQuestion(true);
    } else if (_times == 1) {
        _quiz.playHint();
        _quiz.grid()->wiggleCorrectIcons();
    } else {
        const auto& l = _quiz.unit.lines;
        _quiz.say(!l.idleAnother.empty()
                      ? l.idleAnother
                      : l.anotherQuestion.at(static_cast<std::size_t>(_quiz.anotherRotation.next(2) - 1)));
        _quiz.delays.after(3, [this] { newGrid(); });
        return;
    }
    ++_times;
    _quiz.delays.cancel(_timer);
    _timer = _quiz.delays.after(_quiz.unit.behaviour.idleLater, [this] { prompt(); });
}

void IdlePrompts::newGrid()
{
    _quiz.rounds()->part = 1;
    _quiz.score = 0;
    _quiz.gridDelays.cancelAll();
    _quiz.grid()->stopHand();
    _quiz.grid()->createGrid();
    _quiz.rounds()->startRound();
}

}  // namespace units::shared::quiz
