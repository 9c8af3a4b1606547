/*
 * Judges presses against the round's sequence and moves the level from round to round. Loading a
 * round's colours closes the turn, so presses are ignored until shown() opens it; a wrong press or
 * the last right one closes it again. The free functions lay out the button row, draw a number and
 * move the far boats.
 */
#include "units/unit10/game2/Rules.h"

#include "velbric/math/MathUtil.h"

namespace units::unit10::game2 {

void Rules::startLevel(unsigned level, unsigned first)
{
    _level = level;
    _round = first;
    _errors = 0;
    _next = 0;
    _turn = false;
    RoundsData::fillData(_level, _round, _colours);
}

void Rules::startTutorial()
{
    _next = 0;
    _turn = false;
    RoundsData::fillTutorialData(_colours);
}

Press Rules::press(Colour colour)
{
    if (!_turn || _next >= _colours.sequence.size()) {
        return Press::Ignored;
    }
    if (_colours.sequence[_next] != colour) {
        _turn = false;
        ++_errors;
        // With _maxErrors at 4, the first three wrong answers of a level give Wrong and the fourth
        // gives Lost.
        return _errors >= _maxErrors ? Press::Lost : Press::Wrong;
    }
    ++_next;
    if (_next == _colours.sequence.size()) {
        _turn = false;
        return Press::Completed;
    }
    return Press::Right;
}

bool Rules::nextRound()
{
    ++_round;
    _next = 0;
    _turn = false;
    // After the ninth round _round stays at 10 and the colours remain the ninth's.
    if (_round > kRounds) {
        return false;
    }
    RoundsData::fillData(_level, _round, _colours);
    return true;
}

std::vector<double> buttonXs(unsigned count, double width)
{
    std::vector<double> xs;
    // Four buttons need an earlier start than three. With a width of 95.5 the step is 100, so
    // three buttons stand at -149, -49 and 51.
    double x = count > 3 ? -197 : -149;
    for (unsigned i = 0; i < count; ++i) {
        xs.push_back(x);
        x += width + 4.5;
    }
    return xs;
}

// A `last` of 0 excludes nothing, since draws run from 1 to 3.
unsigned drawOtherThan(unsigned last)
{
    unsigned n = 0;
    do {
        n = static_cast<unsigned>(velbric::math::MathUtil::random(1, 3));
    } while (n == last);
    return n;
}

double Sea::farStep(double x, double scaleX, double width, double speed)
{
    // A boat 100 wide going left wraps below -50 to 1074; going right, it wraps above 1124 to -50.
    if (scaleX > 0) {
        x -= speed;
        return x < -width / 2 ? kWidth + width / 2 : x;
    }
    x += speed;
    return x > kWidth + width ? -width / 2 : x;
}

}  // namespace units::unit10::game2
