#pragma once

#include "base/Ref.h"
#include "units/shared/game/ClockBar.h"
#include "units/shared/game/GameClock.h"
#include "velbric/filters/GlowFilter.h"

namespace units::shared::quiz {

class Quiz;

/// The quiz's clock bar: Mippo runs along the track to his house while a timed level's clock
/// runs, or steps forward with every find on level 1, which ends at 25 finds. In the last quarter
/// the house pulses red: four flashes in 2.5 s from the warning's second, again from the first
/// second after each pulse, and fully lit in between. A level ends once, and its clock with it.
/// The bar is the kit's; the quiz moves it. Made with each level.
class QuizClock {
public:
    static constexpr int kLevel1Finds = 25;
    static constexpr float kTrack = 475;
    /// Where a short tutorial leaves the runner: four fifths of the track.
    static constexpr float kNearHouse = 380;
    /// Seconds from the end of the clock, and from the last find of level 1, to the tally.
    static constexpr double kTallyAfterTime = 1;
    static constexpr double kTallyAfterFinds = 5;

    /// `seconds` of a timed level (0: level 1, which ends after `level1Finds` hits).
    QuizClock(Quiz& quiz, double seconds, int level1Finds = kLevel1Finds);

    void start();
    void stop(bool forced = false);
    void resumeForced();
    void advance(double seconds);
    /// A find on level 1; the 25th ends the level.
    void incrementCorrectLevel1();
    /// The tutorial's last find: the clock stops for good and the runner stands near the house.
    void standNearHouse();

    [[nodiscard]] bool timed() const { return _clock.seconds() > 0; }
    [[nodiscard]] bool running() const { return _clock.running(); }
    [[nodiscard]] bool stoppedForced() const { return _clock.stoppedForced(); }
    [[nodiscard]] bool ended() const { return _clock.ended() || _finds >= _level1Finds; }
    [[nodiscard]] int finds() const { return _finds; }
    [[nodiscard]] const game::GameClock& clock() const { return _clock; }

private:
    void wire();
    void warn();
    /// The house's pulse, started on the clock's second `at`, and its strength now.
    void pulse(double at);
    void glowOn();
    void place(double share);
    void runner(game::ClockBar::State state);

    Quiz& _quiz;
    game::ClockBar _bar;
    game::GameClock _clock;
    int _level1Finds;
    int _finds = 0;
    double _standAt = 0;  ///< a tutorial's clock stands still here; 0: it runs to its end
    bool _stood = false;
    base::Ref<velbric::filters::GlowFilter> _glow;
    double _pulseAt = 0;  ///< the clock's second at which the house's pulse began
};

}  // namespace units::shared::quiz
