/*
 * Keeps a fixed set of things falling over a scene. The constructor builds each one as a hidden
 * group of pictures, start() and stop() switch `_on`, at once or through one shared timer, and
 * update() ages the things and sends landed ones off again while `_on` is set. After a stop, those
 * already sent finish their fall. A position is worked out from the thing's age and the values
 * drawn for its fall, not added up step by step, so uneven frames do not distort the path.
 */
#include "units/shared/FallingOverlay.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "velbric/animator/Animator.h"
#include "velbric/math/MathUtil.h"

namespace units::shared {

using velbric::math::MathUtil;

FallingOverlay::FallingOverlay(const Fall& fall, const Pictures& pictures) : _fall(fall)
{
    _things.reserve(static_cast<std::size_t>(fall.count));
    for (int i = 0; i < fall.count; ++i) {
        Thing thing{.node = base::make<velbric::core::NodeGroup>()};
        for (auto& picture : pictures(i)) {
            picture->setVisible(false);
            thing.node->addNode(std::move(picture));
        }
        thing.node->setVisible(false);
        thing.node->setTouchable(false);
        addNode(thing.node);
        _things.push_back(std::move(thing));
    }
    setTouchable(false);
}

void FallingOverlay::start(double delay, double duration)
{
    // Done before the delay is looked at, so the old things vanish at once and not only when the
    // wait is over.
    if (_fall.clearOnStart) {
        for (auto& thing : _things) {
            thing.falling = false;
            thing.node->setVisible(false);
        }
    }
    if (delay > 0) {
        setVisible(false);
        schedule(delay, [this, duration] { start(0, duration); });
        return;
    }
    cancelSchedule();
    _on = true;
    setVisible(true);
    if (_fall.scatter > 0) {
        for (auto& thing : _things) {
            // The inner draw sets the upper limit of the outer one, which favours short waits:
            // with a scatter of 4, an inner 2 leaves a wait between 0 and 2. Without scatter, idle
            // things are first sent off by update().
            sendFalling(thing, MathUtil::randomNumber(0, MathUtil::randomNumber(0, _fall.scatter)));
        }
    }
    if (duration > 0) {
        stop(duration);
    }
}

void FallingOverlay::stop(double delay)
{
    if (delay > 0) {
        schedule(delay, [this] { stop(0); });
        return;
    }
    cancelSchedule();
    _on = false;
}

void FallingOverlay::update(double elapsed)
{
    for (auto& thing : _things) {
        if (thing.falling) {
            if (thing.wait > 0) {
                thing.wait -= elapsed;
                if (thing.wait <= 0) {
                    // The time beyond the wait counts as falling time: a wait of 0.01 s and a step
                    // of 0.03 s give an age of 0.02 s.
                    thing.age = -thing.wait;
                    thing.wait = 0;
                    thing.node->setVisible(true);
                }
            } else {
                thing.age += elapsed;
            }
            if (thing.wait <= 0) {
                place(thing);
                if (thing.node->y() > _fall.bottom) {
                    thing.falling = false;
                    thing.node->setVisible(false);
                }
            }
        }
        // Not an `else`, so a thing that has just landed is sent off again in the same update.
        if (_on && !thing.falling) {
            sendFalling(thing, MathUtil::randomNumber(0, _fall.respawn));
        }
    }
}

int FallingOverlay::fallingCount() const
{
    int n = 0;
    for (const auto& thing : _things) {
        n += thing.falling ? 1 : 0;
    }
    return n;
}

int FallingOverlay::inSightCount() const
{
    int n = 0;
    for (const auto& thing : _things) {
        // Things still waiting for their turn count in fallingCount() but not here.
        n += thing.falling && thing.wait <= 0 ? 1 : 0;
    }
    return n;
}

void FallingOverlay::sendFalling(Thing& thing, double delay)
{
    auto& node = *thing.node;
    const int pictures = node.nodeCount();
    const int shown = pictures > 1 ? MathUtil::random(0, pictures - 1) : 0;
    for (int i = 0; i < pictures; ++i) {
        node.getNodeAt(i).setVisible(i == shown);
    }
    thing.falling = true;
    thing.wait = delay;
    thing.age = 0;
    thing.startX = static_cast<float>(MathUtil::randomNumber(_fall.left, _fall.right));
    thing.speed = static_cast<float>(MathUtil::randomNumber(_fall.minSpeed, _fall.maxSpeed));
    thing.spin = static_cast<float>(MathUtil::randomNumber(-_fall.spin, _fall.spin));
    thing.phase = static_cast<float>(MathUtil::randomNumber(0, 2 * std::numbers::pi));
    const auto scale = static_cast<float>(MathUtil::randomNumber(_fall.minScale, _fall.maxScale));
    node.setScale(scale);
    // place() leaves the rotation alone when the spin is 0, so the angle of the last fall would
    // otherwise stay.
    node.setRotation(0);
    node.setVisible(delay <= 0);
    place(thing);
}

void FallingOverlay::place(Thing& thing) const
{
    const auto t = static_cast<float>(thing.age);
    float x = thing.startX + _fall.drift * t;
    if (_fall.sway != 0 && _fall.swayPeriod > 0) {
        // The drawn phase keeps the things from swaying in step. With a sway of 20, a period of 4
        // s and phase 0, a thing is 20 to the right after 1 s and back on its line after 2 s.
        x += _fall.sway * std::sin(thing.phase + 2 * std::numbers::pi_v<float> * t / _fall.swayPeriod);
    }
    thing.node->setPosition(x, _fall.top + thing.speed * t);
    if (thing.spin != 0) {
        thing.node->setRotation(thing.spin * t);
    }
}

void FallingOverlay::schedule(double delay, std::function<void()> step)
{
    // A new request replaces the pending one, so a delayed stop() during a delayed start() drops
    // that start.
    cancelSchedule();
    _timer = base::make<velbric::animator::Animator>();
    _timer->addScript(delay, this, std::move(step)).play();
}

void FallingOverlay::cancelSchedule()
{
    if (_timer) {
        // Moved out first, so `_timer` is already empty while stop() runs. The timer's own step
        // gets here too, through start() or stop().
        auto timer = std::move(_timer);
        timer->stop(true);
    }
}

void FallingOverlay::onDispose()
{
    // The pending step captures `this`, so it is cancelled before the things are given up.
    cancelSchedule();
    _things.clear();
    NodeGroup::onDispose();
}

}  // namespace units::shared
