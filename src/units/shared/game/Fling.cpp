/*
 * Takes a swipe as the straight line from where a touch began on the node to where it ended; moves
 * between the two are ignored.
 */
#include "units/shared/game/Fling.h"

#include <cmath>

namespace units::shared::game {

bool Fling::press(const velbric::core::Touch& touch, const velbric::core::Node& thing)
{
    _holding = touch.node() == &thing;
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
    // Up is negative y: a way of (30, -40) has length 50 and passes a minimum of 40, while (50, 0)
    // is refused under Up.
    if ((_rule.towards == Towards::Up && way.dy >= 0) || std::hypot(way.dx, way.dy) < _rule.minLength) {
        return std::nullopt;
    }
    return way;
}

std::optional<Fling::Way> Fling::follow(const velbric::core::Touch& touch, const velbric::core::Node& thing,
                                        bool allowed)
{
    if (!allowed) {
        cancel();
    } else if (touch.isBegan()) {
        press(touch, thing);
    } else if (touch.isEnded()) {
        return release(touch);
    }
    return std::nullopt;
}

float Fling::crossX(float x, float y, Way way, float lineY)
{
    // A dy of 0 would divide by zero.
    return x + way.dx * (lineY - y) / way.dy;
}

}  // namespace units::shared::game
