#pragma once

#include <vector>

#include "units/unit10/game2/RoundsData.h"

namespace units::unit10::game2 {

/// What a press on a colour button does to the round in play.
enum class Press {
    Ignored,    ///< the sequence is already complete, or the display has not ended yet
    Right,      ///< the next colour of the sequence; more to come
    Completed,  ///< the last colour: the round is won
    Wrong,      ///< another colour: the round is over without a boat
    Lost,       ///< a wrong colour that is the level's last allowed error
};

/// The rules of one level of the lighthouse, without its pictures: which round is in play, how far
/// the child has repeated its sequence and how many wrong answers the level has had. Nine rounds
/// make a level; the level is lost at its `maxErrors`th wrong answer.
class Rules {
public:
    static constexpr unsigned kRounds = RoundsData::kRounds;

    explicit Rules(unsigned maxErrors = 4) : _maxErrors(maxErrors) {}

    /// A new level from round `first`: no errors, the round's colours.
    void startLevel(unsigned level, unsigned first = 1);
    /// The tutorial's colours in place of the round's (the round stays where it is).
    void startTutorial();
    /// The end of a display: the child repeats from the first colour.
    void shown()
    {
        _next = 0;
        _turn = true;
    }
    /// Judges a press of the button of `colour`.
    Press press(Colour colour);
    /// The next round; false once the ninth is over (the level is won).
    bool nextRound();

    [[nodiscard]] const RoundColours& colours() const { return _colours; }
    [[nodiscard]] unsigned level() const { return _level; }
    [[nodiscard]] unsigned round() const { return _round; }
    [[nodiscard]] unsigned errors() const { return _errors; }
    /// Position in the sequence of the next colour to press.
    [[nodiscard]] unsigned next() const { return _next; }
    [[nodiscard]] bool lastOfSequence() const { return _next + 1 == _colours.sequence.size(); }

private:
    unsigned _maxErrors;
    unsigned _level = 1;
    unsigned _round = 1;
    unsigned _errors = 0;
    unsigned _next = 0;
    bool _turn = false;
    RoundColours _colours;
};

/// The x of each button of a row of `count` buttons `width` wide inside the row's group.
[[nodiscard]] std::vector<double> buttonXs(unsigned count, double width);

/// A number from 1 to 3 drawn uniformly and drawn again while it equals `last`.
[[nodiscard]] unsigned drawOtherThan(unsigned last);

/// The boats' motion. The engine runs 60 fixed steps a second and boats move a fixed distance a
/// step; the screen is 1024 design units wide whatever the device's pixels.
struct Sea {
    static constexpr double kWidth = 1024;
    /// A far boat's step: left with a positive scale x, right with a negative one; it comes back
    /// in from the other side once it has left.
    [[nodiscard]] static double farStep(double x, double scaleX, double width, double speed);
    /// Where a near boat comes in, its width beyond the right edge by half.
    [[nodiscard]] static double nearStart(double width) { return kWidth + width / 2; }
    /// Whether a near boat at x has left by the left edge.
    [[nodiscard]] static bool nearGone(double x, double width) { return x < -width / 2; }
};

}  // namespace units::unit10::game2
