/*
 * Turns one touch into a swipe: `follow` hands a start to `press`, which keeps the starting point,
 * and an end to `release`, which measures against it.
 */
#include "units/unit1/game/common/Fling.h"

#include <cmath>

namespace units::unit1::game::common {

bool Fling::press(const velbric::core::Touch& touch, const velbric::core::Node& ball)
{
    _holding = touch.node() == &ball;
    _x = touch.globalX();
    _y = touch.globalY();
    return _holding;
}

std::optional<Fling::Way> Fling::release(const velbric::core::Touch& touch)
{
    if (!_holding) {
        return std::nullopt;
    }
    _holding = false;
    const Way way{touch.globalX() - _x, touch.globalY() - _y};
    // Screen y grows downwards, so a swipe up has a negative dy; refusing zero also spares
    // `crossX` a division by it.
    if (way.dy >= 0 || std::hypot(way.dx, way.dy) < kMinLength) {
        return std::nullopt;
    }
    return way;
}

std::optional<Fling::Way> Fling::follow(const velbric::core::Touch& touch, const velbric::core::Node& ball,
                                        bool allowed)
{
    if (!allowed) {
        cancel();
    } else if (touch.isBegan()) {
        press(touch, ball);
    } else if (touch.isEnded()) {
        return release(touch);
    }
    return std::nullopt;
}

float Fling::crossX(float x, float y, Way way, float lineY)
{
    // From (100, 500) along (30, -60) to the line at 200: 100 + 30 * -300 / -60 = 250.
    return x + way.dx * (lineY - y) / way.dy;
}

}  // namespace units::unit1::game::common
