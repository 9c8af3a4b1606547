#pragma once

#include <cstdint>

namespace tween {

/// The shape of an easing curve. Each comes in an in, out and in-out form.
enum class Curve : std::uint8_t { Linear, Quad, Cubic, Quint, Sine, Expo, Back, Elastic, Bounce };
enum class Mode : std::uint8_t { In, Out, InOut };

/// An easing curve: maps the share of a tween's time that has passed (0 to 1) to the share of the
/// way that the value has gone. A plain value, so a tween keeps it without allocating.
/// `a` is the overshoot of back curves and the amplitude of elastic ones; `b` the elastic period.
struct Ease {
    Curve curve = Curve::Quad;
    Mode mode = Mode::Out;
    double a = 0;
    double b = 0;

    [[nodiscard]] double operator()(double t) const noexcept;
    friend bool operator==(const Ease&, const Ease&) = default;
};

namespace ease {

inline constexpr double kBackOvershoot = 1.70158;

inline constexpr Ease linear{Curve::Linear, Mode::In};
inline constexpr Ease quadIn{Curve::Quad, Mode::In};
inline constexpr Ease quadOut{Curve::Quad, Mode::Out};
inline constexpr Ease quadInOut{Curve::Quad, Mode::InOut};
inline constexpr Ease cubicIn{Curve::Cubic, Mode::In};
inline constexpr Ease cubicOut{Curve::Cubic, Mode::Out};
inline constexpr Ease cubicInOut{Curve::Cubic, Mode::InOut};
inline constexpr Ease quintIn{Curve::Quint, Mode::In};
inline constexpr Ease quintOut{Curve::Quint, Mode::Out};
inline constexpr Ease quintInOut{Curve::Quint, Mode::InOut};
inline constexpr Ease sineIn{Curve::Sine, Mode::In};
inline constexpr Ease sineOut{Curve::Sine, Mode::Out};
inline constexpr Ease sineInOut{Curve::Sine, Mode::InOut};
inline constexpr Ease expoIn{Curve::Expo, Mode::In};
inline constexpr Ease expoOut{Curve::Expo, Mode::Out};
inline constexpr Ease expoInOut{Curve::Expo, Mode::InOut};
inline constexpr Ease bounceIn{Curve::Bounce, Mode::In};
inline constexpr Ease bounceOut{Curve::Bounce, Mode::Out};
inline constexpr Ease bounceInOut{Curve::Bounce, Mode::InOut};

/// Back curves go past their end (out) or behind their start (in) by `overshoot`.
constexpr Ease backIn(double overshoot = kBackOvershoot)
{
    return {Curve::Back, Mode::In, overshoot};
}
constexpr Ease backOut(double overshoot = kBackOvershoot)
{
    return {Curve::Back, Mode::Out, overshoot};
}
constexpr Ease backInOut(double overshoot = kBackOvershoot)
{
    return {Curve::Back, Mode::InOut, overshoot};
}

/// Elastic curves swing with `amplitude` (at least 1) every `period` of the tween's time.
constexpr Ease elasticIn(double amplitude = 1, double period = 0.3)
{
    return {Curve::Elastic, Mode::In, amplitude, period};
}
constexpr Ease elasticOut(double amplitude = 1, double period = 0.3)
{
    return {Curve::Elastic, Mode::Out, amplitude, period};
}
constexpr Ease elasticInOut(double amplitude = 1, double period = 0.45)
{
    return {Curve::Elastic, Mode::InOut, amplitude, period};
}

}  // namespace ease

/// A tween that names no ease runs with a quadratic ease-out.
inline constexpr Ease kDefaultEase = ease::quadOut;

}  // namespace tween
