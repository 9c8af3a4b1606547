/*
 * Evaluates easing curves from their in form alone: the out form is that curve turned half round,
 * and in-out joins a half-size copy of each at the middle. The time is not clamped here.
 */
#include "tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {
namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas of the same steepness, each shifted to meet the one before: at t = 1/2.75 both
// the first and the second give 1.
double bounceOut(double t)
{
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) {
        return k * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// The in form of each curve; out and in-out are made from it.
double easeIn(const Ease& e, double t)
{
    switch (e.curve) {
        case Curve::Linear:
            return t;
        case Curve::Quad:
            return t * t;
        case Curve::Cubic:
            return t * t * t;
        case Curve::Quint:
            return t * t * t * t * t;
        case Curve::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Curve::Expo:
            // The power alone would start at 2^-10, about 0.001, rather than 0.
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Curve::Back:
            return t * t * ((e.a + 1) * t - e.a);
        case Curve::Elastic: {
            if (t == 0 || t == 1) {
                return t;
            }
            // An amplitude below 1 would put `asin` out of its domain. The shift makes the sine
            // -1/amplitude at the end, so the curve arrives at 1.
            double amplitude = e.a < 1 ? 1 : e.a;
            double period = e.b > 0 ? e.b : 0.3;
            double shift = period / (2 * kPi) * std::asin(1 / amplitude);
            t -= 1;
            return -(amplitude * std::pow(2, 10 * t) * std::sin((t - shift) * 2 * kPi / period));
        }
        case Curve::Bounce:
            return 1 - bounceOut(1 - t);
    }
    return t;
}

}  // namespace

double Ease::operator()(double t) const noexcept
{
    if (curve == Curve::Linear) {
        return t;
    }
    switch (mode) {
        case Mode::In:
            return easeIn(*this, t);
        case Mode::Out:
            return 1 - easeIn(*this, 1 - t);
        case Mode::InOut:
            // With a quadratic curve, 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5 ? easeIn(*this, 2 * t) / 2 : 1 - easeIn(*this, 2 - 2 * t) / 2;
    }
    return t;
}

}  // namespace tween
