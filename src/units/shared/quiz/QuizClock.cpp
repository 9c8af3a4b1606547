/*
 * Moves the runner and the house's glow in one of two ways. With a positive number of seconds,
 * start() sets the game clock going, advance() feeds it frame time, and the bar and the glow
 * follow its progress. With zero seconds, start(), stop() and advance() return at once, and the
 * finds counted by incrementCorrectLevel1() move the runner. Both ways finish in the quiz's
 * endLevel(), from the clock's end or from the last find.
 */
#include "units/shared/quiz/QuizClock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "units/shared/quiz/Quiz.h"
#include "velbric/core/Node.h"
#include "velbric/filters/GlowFilter.h"

namespace units::shared::quiz {

namespace {
using State = game::ClockBar::State;
constexpr State kIdle = State::Idle;
constexpr State kJumping = State::Jumping;
constexpr State kRunning = State::Running;
constexpr State kFinal = State::Arrived;

// The house's pulse: its strength at these seconds, smoothly between them, then fully on.
constexpr std::array<double, 7> kPulseAt{0, 0.5, 0.9, 1.3, 1.7, 2.1, 2.5};
constexpr std::uint32_t kGlowColor = 0xFF0000;
constexpr double kGlowBlur = 20;

// Odd legs fall from 1 to 0 and even legs rise back, each eased so that it starts and ends gently.
// At t = 0.6 the second leg gives u = 0.25, eased to about 0.16, so the strength is 0.16. The
// sixth leg ends at 1, which meets the constant 1 returned after it without a jump.
double pulseStrength(double t)
{
    for (std::size_t k = 1; k < kPulseAt.size(); ++k) {
        if (t < kPulseAt[k]) {
            const double u = std::max(0.0, (t - kPulseAt[k - 1]) / (kPulseAt[k] - kPulseAt[k - 1]));
            const double eased = u * u * (3 - 2 * u);
            const double from = k % 2 == 1 ? 1 : 0;
            return from + ((1 - from) - from) * eased;
        }
    }
    return 1;
}
}  // namespace

// At least one find is required, so the share of finds is never divided by zero and ended() is not
// true from the outset.
QuizClock::QuizClock(Quiz& quiz, double seconds, int level1Finds)
    : _quiz(quiz),
      _bar(quiz.nodeGame(), {.track = kTrack}),
      _clock(seconds, seconds > 0 ? 0.25 : 0),
      _level1Finds(std::max(1, level1Finds))
{
    wire();
    place(0);
    runner(kIdle);
}

// The callbacks live in the clock object, so they must be set again whenever _clock is replaced,
// as start() does for the tutorial.
void QuizClock::wire()
{
    _clock.onWarning = [this] { warn(); };
    _clock.onEnd = [this] {
        runner(kFinal);
        _quiz.endLevel(kTallyAfterTime);
    };
}

void QuizClock::warn()
{
    _quiz.say(_quiz.unit.lines.watchOut);
    pulse(std::floor(_clock.elapsed()));
}

void QuizClock::pulse(double at)
{
    _pulseAt = at;
    _glow = velbric::filters::FilterFactory::createGlowFilter(kGlowColor, 1, kGlowBlur, kGlowBlur);
    if (auto house = _bar.house()) {
        house->setFilter(_glow);
    }
}

void QuizClock::glowOn()
{
    if (!_glow) {
        return;
    }
    // Whole seconds decide the restart: a pulse begun at 90 is over at 92.5, the house stays fully
    // lit, and second 93 starts the next.
    const double second = std::floor(_clock.elapsed());
    if (second > _pulseAt + kPulseAt.back()) {
        pulse(second);
    }
    _glow->setAlpha(pulseStrength(_clock.elapsed() - _pulseAt));
}

void QuizClock::start()
{
    if (!timed() || ended()) {
        return;
    }
    const int ticks = _quiz.unit.behaviour.tutorialClockTicks;
    // _standAt is still 0 only the first time, so a later start() goes on with the short clock
    // instead of replacing it.
    if (_quiz.tutorialStep > 0 && ticks > 0 && _standAt == 0) {
        // The tutorial's own short clock: it warns on its last step and stands when that is walked.
        _standAt = ticks + 1;
        _clock = game::GameClock(ticks + 1);
        wire();
    }
    if (_stood) {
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
    // A clock that has ended keeps its runner in the arrived state.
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
    if (_standAt > 0) {
        // The step is cut to the time left before the stand. With 4 ticks _standAt is 5, so a
        // frame of 0.3 s at 4.9 s advances 0.1 s, and the runner is then set back to 4/5 of the
        // track.
        const double room = _standAt - _clock.elapsed();
        _clock.advance(std::min(seconds, room));
        place(_clock.progress());
        glowOn();
        if (seconds >= room) {
            _stood = true;
            place((_standAt - 1) / _clock.seconds());
            stop();
        }
        return;
    }
    _clock.advance(seconds);
    place(_clock.progress());
    glowOn();
}

void QuizClock::incrementCorrectLevel1()
{
    if (timed() || _finds >= _level1Finds) {
        return;
    }
    ++_finds;
    const float step = _quiz.unit.behaviour.level1TutorialStep;
    // A tutorial's step is a length on the track: 2 finds of 38 give 76 / 475 = 0.16. Otherwise 5
    // finds of 25 give 0.2.
    if (_quiz.tutorialStep > 0 && step > 0) {
        place(std::min(1.0F, static_cast<float>(_finds) * step / kTrack));
    } else {
        place(static_cast<double>(_finds) / _level1Finds);
    }
    runner(_finds >= _level1Finds ? kFinal : kJumping);
    if (_finds >= _level1Finds) {
        const auto& lines = _quiz.unit.lines.level1Over;
        _quiz.say(lines.at(static_cast<std::size_t>(_quiz.level1OverRotation.next(2) - 1)));
        _quiz.endLevel(kTallyAfterFinds);
    }
}

void QuizClock::standNearHouse()
{
    // Set first and never cleared here, so a later start() cannot set the runner off again.
    _stood = true;
    stop();
    place(kNearHouse / kTrack);
}

void QuizClock::place(double share)
{
    _bar.place(share);
}

void QuizClock::runner(game::ClockBar::State state)
{
    _bar.show(state);
}

}  // namespace units::shared::quiz
