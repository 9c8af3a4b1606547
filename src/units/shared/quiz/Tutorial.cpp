/*
 * Steers a quiz level's tutorial by writing the step numbers kept in the quiz and by scheduling
 * spoken lines and time-outs on the quiz's delays. Each landing star moves the full tutorial from
 * step 2 towards 4. If the child finds nothing, a first time-out points at the squares and arms a
 * second, which calls on the hand; step 5 is the hand's own. The two delay ids tie these paths
 * together: a tap renews the second wait, and a found answer or the hand cancels both.
 */
#include "units/shared/quiz/Tutorial.h"

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::quiz {

namespace {

/// The clock's arrow fades in and out in eight legs of 0.3 s.
constexpr common::FadeBlink kArrowBlink{.leg = 0.3, .legs = 8, .from = 0, .to = 1};

}  // namespace

Tutorial::Tutorial(Quiz& quiz) : _quiz(quiz) {}

void Tutorial::choose()
{
    auto& q = _quiz;
    const auto& record = game::RunRecord::of(q.unit.unit, Quiz::kGame);
    // Mode 1 and the timed modes are remembered apart, so having seen one kind still leaves the
    // short tutorial for the other.
    const bool flag1 = record.shown(1);
    const bool timed = record.anyTimedShown();
    const bool any = flag1 || timed;
    bool none = false;
    bool mini = false;
    if (q.twoPlayers && q.unit.behaviour.teamsAlwaysTeach) {
        // A two-player game always teaches something: the full tutorial the first time, the short one after.
        none = false;
        mini = any;
    } else if (q.level == 1) {
        none = flag1;
        mini = !flag1 && timed;
    } else {
        // With only mode 1 seen, a level above 1 gets the short form (steps 0 and 1). With nothing
        // seen, both flags stay false and the full form starts (steps 1 and 0).
        none = timed;
        mini = !timed && flag1;
    }
    if (none) {
        q.tutorialStep = 0;
        q.miniTutorialStep = 0;
    } else if (mini) {
        q.tutorialStep = 0;
        q.miniTutorialStep = 1;
    } else {
        q.tutorialStep = 1;
        q.miniTutorialStep = 0;
    }
}

void Tutorial::flashArrow()
{
    if (auto arrow = _quiz.nodeGame().getNodeByTag(_quiz.tags.timerArrow)) {
        kArrowBlink.play(*arrow);
    }
}

void Tutorial::introEnded()
{
    // rounds() is asked when the delay fires, not when it is set, so a null one at that moment is
    // skipped.
    _quiz.delays.after(_quiz.unit.behaviour.introToSpeech, [this] {
        if (_quiz.rounds() != nullptr) {
            _quiz.rounds()->startTutorialSpeech();
        }
    });
}

void Tutorial::doYouSeeEnded()
{
    _quiz.setUnBlockGrid();
    if (_quiz.mode() > 1 && _quiz.clock() != nullptr) {
        _quiz.clock()->start();
    }
    // The id is kept so that found() and handTakesOver() can cancel the wait.
    _timeOut = _quiz.delays.after(_quiz.unit.behaviour.tutorialTimeOut, [this] { timeOut(); });
}

void Tutorial::greatJobEnded()
{
    const auto& l = _quiz.unit.lines;
    if (_quiz.mode() == 1) {
        _quiz.say(l.letsBeginLevel1, true);
    } else {
        if (_quiz.clock() != nullptr) {
            _quiz.clock()->stop();
        }
        _quiz.say(l.timedEnd.at(_quiz.twoPlayers ? 1 : 0), true);
    }
}

void Tutorial::starLanded()
{
    auto& q = _quiz;
    const auto& l = q.unit.lines;
    switch (q.tutorialStep) {
        case 2:
            q.tutorialStep = 3;
            q.delays.after(q.unit.behaviour.sensesLadder ? 0 : 1.5,
                           [this] { _quiz.say(_quiz.unit.lines.doYouSee.at(_quiz.twoPlayers ? 1 : 0), true); });
            break;
        case 3:
            q.tutorialStep = 4;
            q.say(l.goodNowFind);
            break;
        case 4:
            // Step 4 speaks only when one more point would reach the total: with 4 corrects it
            // stays silent at scores 0 to 2 and praises at 3.
            if (q.score + 1 >= q.totalCorrects) {
                if (q.unit.behaviour.tutorialClockTicks > 0 && q.clock() != nullptr) {
                    q.clock()->standNearHouse();  // the short tutorial's runner ends near the house
                }
                q.say(l.greatJob.at(q.twoPlayers ? 1 : 0), true);
            }
            break;
        case 5:
            // Same threshold as step 4: with 4 corrects the hand shows again at scores 0 to 2, and
            // at 3 the clock stops and the level is announced.
            if (q.score < q.totalCorrects - 1) {
                q.grid()->showTutorialHand(1);
            } else {
                if (q.clock() != nullptr) {
                    q.clock()->stop();
                }
                q.say(l.letsBeginLevel1, true);
            }
            break;
        default:
            break;
    }
}

void Tutorial::tapped()
{
    // A tap before the first time-out has fired changes nothing, as only the hand's wait is
    // renewed.
    if (_secondTimeOut != 0 && _quiz.delays.pending(_secondTimeOut)) {
        _quiz.delays.cancel(_secondTimeOut);
        _secondTimeOut = _quiz.delays.after(10, [this] { _quiz.grid()->finishTutorialHand(); });
    }
}

void Tutorial::found()
{
    if (_timeOut != 0) {
        _quiz.delays.cancel(_timeOut);  // the child is finding them
        // Zero means no wait, so a later tapped() finds nothing to renew.
        _timeOut = 0;
    }
    if (_secondTimeOut != 0) {
        _quiz.delays.cancel(_secondTimeOut);
        _secondTimeOut = 0;
    }
}

void Tutorial::handTakesOver()
{
    _quiz.delays.cancel(_timeOut);
    _quiz.delays.cancel(_secondTimeOut);
    _timeOut = 0;
    _secondTimeOut = 0;
    // From here starLanded() follows its case 5, where stars bring the hand back instead of moving
    // the steps on.
    _quiz.tutorialStep = 5;
    _quiz.say(_quiz.unit.lines.letMeHelp);
}

void Tutorial::timeOut()
{
    // With 4 corrects, a score of 3 gives the singular line and 2 the plural. With none left no
    // line is spoken, but the icons still wiggle and the hand's wait still starts.
    const int missing = _quiz.totalCorrects - _quiz.score;
    if (missing == 1) {
        _quiz.say(_quiz.unit.lines.hereIsSquare);
    } else if (missing >= 2) {
        _quiz.say(_quiz.unit.lines.hereAreSquares);
    }
    _quiz.grid()->wiggleCorrectIcons();
    _secondTimeOut = _quiz.delays.after(10, [this] { _quiz.grid()->finishTutorialHand(); });
}

}  // namespace units::shared::quiz
