/*
 * Checks the easing curves as plain functions of a time fraction, with no juggler involved. One
 * test walks a table of single samples, each expected value worked out from the curve's formula;
 * another builds nine curves in three modes and looks only at their two ends, which is what lets a
 * tween leave and land on its exact values. The last one pins the ease that a tween gets when none
 * is named.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tween/Ease.h"

namespace {

using tween::Ease;
namespace ease = tween::ease;
constexpr double kPi = std::numbers::pi;

// One sample of one curve. For quadInOut at 0.75 the falling half gives 1 - 2 * 0.25^2 = 0.875. In
// the elasticOut row the factor 0.5 is 2^(-10 * 0.1), and 0.075 is a quarter of the period 0.3.
struct EaseCase {
    const char* name;
    Ease curve;
    double t;
    double expected;
};

// Values of the standard easing equations.
const EaseCase kCases[] = {
    {"linear", ease::linear, 0.3, 0.3},
    {"quadIn", ease::quadIn, 0.5, 0.25},
    {"quadOut", ease::quadOut, 0.5, 0.75},
    {"quadInOut low", ease::quadInOut, 0.25, 0.125},
    {"quadInOut high", ease::quadInOut, 0.75, 0.875},
    {"cubicIn", ease::cubicIn, 0.5, 0.125},
    {"cubicOut", ease::cubicOut, 0.5, 0.875},
    {"cubicInOut", ease::cubicInOut, 0.25, 0.0625},
    {"quintIn", ease::quintIn, 0.5, 0.03125},
    {"quintOut", ease::quintOut, 0.5, 0.96875},
    {"quintInOut", ease::quintInOut, 0.75, 0.984375},
    {"sineIn", ease::sineIn, 0.5, 1 - std::sqrt(0.5)},
    {"sineOut", ease::sineOut, 0.5, std::sqrt(0.5)},
    {"sineInOut", ease::sineInOut, 0.25, (1 - std::cos(kPi / 4)) / 2},
    {"expoIn", ease::expoIn, 0.5, std::pow(2, -5)},
    {"expoIn at 0", ease::expoIn, 0, 0},
    {"expoOut", ease::expoOut, 0.5, 1 - std::pow(2, -5)},
    {"expoOut at 1", ease::expoOut, 1, 1},
    {"expoInOut", ease::expoInOut, 0.25, std::pow(2, -6)},
    // Back with overshoot s: in t^2((s+1)t - s), out (t-1)^2((s+1)(t-1) + s) + 1.
    {"backIn 1.2", ease::backIn(1.2), 0.5, 0.25 * (2.2 * 0.5 - 1.2)},
    {"backOut 1", ease::backOut(1), 0.5, 0.25 * (2 * -0.5 + 1) + 1},
    {"backOut default overshoots", ease::backOut(), 0.7, 0.09 * (2.70158 * -0.3 + 1.70158) + 1},
    {"backInOut", ease::backInOut(1), 0.25, (0.25 * (2 * 0.5 - 1)) / 2},
    {"elasticOut ends", ease::elasticOut(), 1, 1},
    {"elasticOut", ease::elasticOut(1, 0.3), 0.1, 1 + 0.5 * std::sin((0.1 - 0.075) * 2 * kPi / 0.3)},
    {"elasticIn starts", ease::elasticIn(), 0, 0},
    {"bounceOut first arc", ease::bounceOut, 0.2, 7.5625 * 0.04},
    {"bounceOut last arc", ease::bounceOut, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
    {"bounceIn", ease::bounceIn, 0.8, 1 - 7.5625 * 0.04},
    {"bounceInOut", ease::bounceInOut, 0.5, 0.5},
};

TEST(Ease, StandardEquations)
{
    for (const EaseCase& c : kCases) {
        // The name is printed on a failure, since the loop gives every row the same line.
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-9) << c.name;
    }
}

// The ends need care in some curves: the bare exponential gives 2^-10, about 0.001, at 0, far
// outside this tolerance.
TEST(Ease, EveryCurveRunsFromZeroToOne)
{
    for (auto curve :
         {tween::Curve::Linear, tween::Curve::Quad, tween::Curve::Cubic, tween::Curve::Quint, tween::Curve::Sine,
          tween::Curve::Expo, tween::Curve::Back, tween::Curve::Elastic, tween::Curve::Bounce}) {
        for (auto mode : {tween::Mode::In, tween::Mode::Out, tween::Mode::InOut}) {
            // The last two values shape the curve: Back takes its overshoot in the first, and the
            // others get 1 and 0.3, the pair the table hands to elasticOut.
            Ease e{curve, mode, curve == tween::Curve::Back ? ease::kBackOvershoot : 1, 0.3};
            EXPECT_NEAR(e(0), 0, 1e-9) << int(curve) << "/" << int(mode);
            EXPECT_NEAR(e(1), 1, 1e-9) << int(curve) << "/" << int(mode);
        }
    }
}

// Compares the ease values themselves, not samples of them.
TEST(Ease, DefaultIsQuadraticOut)
{
    EXPECT_EQ(tween::kDefaultEase, ease::quadOut);
}

}  // namespace
