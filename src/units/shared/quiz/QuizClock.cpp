#include "units/shared/quiz/QuizClock.h"

#include <algorithm>

#include "units/shared/quiz/Quiz.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::quiz {

namespace {
// States of the runner's sequence.
constexpr int kIdle = 0;
constexpr int kJumping = 1;
constexpr int kRunning = 2;
constexpr int kFinal = 3;
constexpr float kRunnerStart = 20;
}  // namespace

QuizClock::QuizClock(Quiz& quiz, double seconds, int level1Finds)
    : _quiz(quiz), _clock(seconds, seconds > 0 ? 0.25 : 0), _level1Finds(std::max(1, level1Finds))
{
    _clock.onWarning = [this] {
        _quiz.say(_quiz.unit.lines.watchOut);
        if (auto house = _quiz.nodeGame().getNodeByTag(_quiz.tags.timerHouse)) {
            house->setFilter(velbric::filters::FilterFactory::createGlowFilter(0xE5484D, 1, 12, 12));
        }
    };
    _clock.onEnd = [this] {
        runner(kFinal);
        _quiz.endLevel();
    };
    place(0);
    runner(kIdle);
}

void QuizClock::start()
{
    if (!timed() || ended()) {
        return;
    }
    _clock.start();
    runner(kRunning);
    _quiz.setUnBlockGrid();
}

void QuizClock::stop(bool forced)
{
    if (!timed()) {
        return;
    }
    _clock.stop(forced);
    if (!ended()) {
        runner(kIdle);
    }
}

void QuizClock::resumeForced()
{
    if (_clock.stoppedForced()) {
        _clock.resumeForced();
        runner(kRunning);
    }
}

void QuizClock::advance(double seconds)
{
    if (!timed() || !_clock.running()) {
        return;
    }
    _clock.advance(seconds);
    place(_clock.progress());
}

void QuizClock::incrementCorrectLevel1()
{
    if (timed() || _finds >= _level1Finds) {
        return;
    }
    ++_finds;
    place(static_cast<double>(_finds) / _level1Finds);
    runner(_finds >= _level1Finds ? kFinal : kJumping);
    if (_finds >= _level1Finds) {
        const auto& lines = _quiz.unit.lines.level1Over;
        _quiz.say(lines.at(static_cast<std::size_t>(_quiz.level1OverRotation.next(2) - 1)));
        _quiz.endLevel();
    }
}

void QuizClock::place(double share)
{
    if (auto runnerNode = _quiz.nodeGame().getNodeByTag(_quiz.tags.timerMippo)) {
        runnerNode->setX(kRunnerStart + kTrack * static_cast<float>(share));
    }
}

void QuizClock::runner(int state)
{
    auto timer = base::cast<velbric::core::NodeGroup>(_quiz.nodeGame().getNodeByTag(_quiz.tags.timerMippo));
    if (!timer || timer->nodeCount() == 0) {
        return;
    }
    if (auto* sequence = dynamic_cast<velbric::ui::SequenceNode*>(&timer->getNodeAt(0))) {
        sequence->setState(state, -1);
    }
}

}  // namespace units::shared::quiz
