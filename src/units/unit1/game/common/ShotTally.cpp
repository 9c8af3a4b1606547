/*
 * Carries a ball through a shot and counts the hits. `setup` stores the ball's spot, `shoot` marks
 * the ball as flying, `land` counts a hit, and `back` returns the ball and makes `ready` true
 * again. `shoot` does not test `ready` itself, so the caller asks first.
 */
#include "units/unit1/game/common/ShotTally.h"

#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"

namespace units::unit1::game::common {

void ShotTally::setup(std::vector<base::Ref<velbric::core::Node>> stars, int goal, velbric::core::Node& ball)
{
    _stars = std::move(stars);
    _goal = goal;
    _count = 0;
    _shots = 0;
    _flying = false;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // With 5 stars and a goal of 3, indexes 0 to 2 show.
        _stars[i]->setVisible(static_cast<int>(i) < goal);
    }
    _x = ball.x();
    _y = ball.y();
}

void ShotTally::score()
{
    // A hit beyond the last star still counts; there is just no star to light.
    if (_count < static_cast<int>(_stars.size())) {
        _stars[static_cast<std::size_t>(_count)]->setAlpha(1);
    }
    ++_count;
}

velbric::core::NodeAnimator& ShotTally::shoot(velbric::core::Node& ball, float x, double seconds, float farScale)
{
    ++_shots;
    _flying = true;
    auto& flight = ball.animator();
    flight.reset();
    flight.x().addKeyframe(seconds, x, velbric::animator::Keyframe::LINEAR);
    flight.scaleX().addKeyframe(seconds, farScale, velbric::animator::Keyframe::LINEAR);
    flight.scaleY().addKeyframe(seconds, farScale, velbric::animator::Keyframe::LINEAR);
    // Not playing yet: the caller adds the height and then plays it.
    return flight;
}

bool ShotTally::land(bool in)
{
    if (in) {
        score();
    }
    return full();
}

void ShotTally::back(velbric::core::Node& ball)
{
    putBack(ball);
    _flying = false;
}

void ShotTally::putBack(velbric::core::Node& ball) const
{
    ball.animator().reset();
    ball.setPosition(_x, _y);
    ball.setScale(1);
    ball.toFront();
}

}  // namespace units::unit1::game::common
