#pragma once

#include "units/shared/game/Rounds.h"

namespace units::shared::quiz {

class Quiz;

/// The question cycle of a level: picks each question from the current round's table, asks it in
/// two halves with one grid for each, praises a completed grid, moves through the rounds and
/// gives a question up after too many misses in a row. Made by the quiz at every start of a level.
class RoundFlow {
public:
    explicit RoundFlow(Quiz& quiz);

    /// Moves the question on: choose one and ask its first half, ask its second half, or finish it.
    void startRound(bool playSound = true);
    void startRoundAgain();
    void upRound();
    /// The praise for a completed grid.
    void checkPlayCorrects();
    void incrementErrorInRound();
    void resetIncrementErrorInRound() { _questions.clearErrors(); }
    void startTutorialSpeech();
    /// The film of a question has shown its resolution: the round moves on, once.
    void resolutionEnded();

    int part = 1;  ///< 1: no question yet; 2: first half in play; 3: second half in play
    int extraIcons = 0;
    bool awaitingResolution = false;

private:
    void chooseQuestion();
    void showQuestion();

    Quiz& _quiz;
    /// The questions of the quiz's round in play: two move it on, too many misses in a row give
    /// the question up.
    game::Rounds _questions;
};

}  // namespace units::shared::quiz
