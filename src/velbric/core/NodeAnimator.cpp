/*
 * Turns fades, blinks, moves, holds and scales into keyframes on properties that the constructor
 * registers through `addProperties`. Fades and blinks are placed at the time the caller gives,
 * while moves, holds and scales continue from the last keys of the pair of properties they drive.
 * For that, both properties of a pair are first synced at one common time. The `lit` property
 * stays null until the first blink, and `stop` uses this to tell whether there may be a dark phase
 * to undo.
 */
#include "velbric/core/NodeAnimator.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"

namespace velbric::core {

using animator::Keyframe;
using animator::Property;

// The other methods dereference these pointers unchecked, so this has to run in the constructor,
// before any of them.
void NodeAnimator::addProperties(const base::Object& node, const tween::Attributes& table)
{
    _x = &addProperty("x");
    _y = &addProperty("y");
    _rotation = &addProperty("rotation", Property::NUMBER, 0, 360, true);
    _scaleX = &addProperty("scaleX");
    _scaleY = &addProperty("scaleY");
    _alpha = &addProperty("alpha", Property::NUMBER, 0, 1);
    _visible = &addProperty("visible", Property::BOOLEAN);
    _touchable = &addProperty("touchable", Property::BOOLEAN);
    // Only a node with a colour of its own, and one that is not 0 (black) now, gets the property.
    if (const tween::Attribute* colour = table.find("color"); colour != nullptr && colour->get(node) != 0) {
        _color = &addProperty("color", Property::COLOR);
    }
}

NodeAnimator& NodeAnimator::fadeIn(double time, double duration)
{
    _alpha->addKeyframe(time, 0);
    _alpha->addKeyframe(time + duration, 1, Keyframe::LINEAR);
    return *this;
}

NodeAnimator& NodeAnimator::fadeOut(double time, double duration)
{
    _alpha->addKeyframe(time, 1);
    _alpha->addKeyframe(time + duration, 0, Keyframe::LINEAR);
    return *this;
}

// With time 1, visibleTime 0.3, invisibleTime 0.2 and count 2, `lit` is keyed false at 1, true at
// 1.2, false at 1.5 and true at 1.7. The last key is always true, so a blink played to its end
// leaves the node lit.
NodeAnimator& NodeAnimator::blink(double time, double visibleTime, double invisibleTime, int count)
{
    if (count <= 0) {
        return *this;
    }
    if (_lit == nullptr) {
        _lit = &addProperty("lit", Property::BOOLEAN);
    }
    _visible->addKeyframe(time, true);
    for (int i = 0; i < count; ++i) {
        _lit->addKeyframe(time, false);
        time += invisibleTime;
        _lit->addKeyframe(time, true);
        time += visibleTime;
    }
    return *this;
}

void NodeAnimator::stop(bool reset)
{
    // Read before the base class stops, because afterwards it could not tell whether this call
    // interrupted anything.
    const bool wasPlaying = playing();
    Animator::stop(reset);
    base::Object* node = target();
    if (!wasPlaying || _lit == nullptr || node == nullptr || node->disposed()) {
        return;
    }
    if (const auto* animatable = dynamic_cast<const tween::Animatable*>(node)) {
        if (const tween::Attribute* lit = animatable->attributes().find("lit")) {
            // Comes after the base stop, so the node ends up lit with `reset` as well as without.
            lit->set(*node, 1);
        }
    }
}

NodeAnimator& NodeAnimator::blinkAlpha(double time, double visibleTime, double invisibleTime, int count)
{
    for (int i = 0; i < count; ++i) {
        _alpha->addKeyframe(time, 0, Keyframe::CONSTANT);
        time += invisibleTime;
        _alpha->addKeyframe(time, 1, Keyframe::CONSTANT);
        time += visibleTime;
    }
    return *this;
}

double NodeAnimator::syncPosition()
{
    // If the last x key is at 2 and the last y key at 3, both are synced at 3, so the next segment
    // starts together on both axes.
    double start = std::max({_x->getLastKeyframeTime(), _y->getLastKeyframeTime(), 0.0});
    _x->syncAt(start);
    _y->syncAt(start);
    return start;
}

NodeAnimator& NodeAnimator::moveTo(double x, double y, double v, std::int32_t interpolation)
{
    // Written as a negation so that NaN is rejected along with zero and negative speeds.
    if (!(v > 0)) {
        throw base::ArgumentError("NodeAnimator.moveTo()", "v must be >0");
    }
    double start = syncPosition();
    // Distance is measured from the last keys, not from where the node is now. From (0, 0) to (30,
    // 40) at speed 10 it is 50 units, so 5 seconds.
    double dx = x - _x->getLastKeyframe()->value();
    double dy = y - _y->getLastKeyframe()->value();
    double travel = std::sqrt(dx * dx + dy * dy) / v;
    if (travel > 0) {
        _x->addKeyframe(start + travel, x, interpolation);
        _y->addKeyframe(start + travel, y, interpolation);
    }
    return *this;
}

NodeAnimator& NodeAnimator::move(const std::vector<tween::Point>& points, double speed, std::int32_t interpolation)
{
    // Each call starts from the keys the previous one left, which chains the points into one path.
    for (const tween::Point& p : points) {
        moveTo(p.x, p.y, speed, interpolation);
    }
    return *this;
}

NodeAnimator& NodeAnimator::nomove(double duration)
{
    if (!(duration > 0)) {
        throw base::ArgumentError("NodeAnimator.nomove()", "duration must be > 0");
    }
    syncPosition();
    _x->constant(duration);
    _y->constant(duration);
    return *this;
}

NodeAnimator& NodeAnimator::scale(double scale, double duration, std::int32_t interpolation)
{
    double start = std::max({_scaleX->getLastKeyframeTime(), _scaleY->getLastKeyframeTime(), 0.0});
    _scaleX->syncAt(start);
    _scaleY->syncAt(start);
    if (duration > 0) {
        _scaleX->addKeyframe(start + duration, scale, interpolation);
        _scaleY->addKeyframe(start + duration, scale, interpolation);
    }
    return *this;
}

// `Node::animator()` casts the result back with an unchecked `static_cast`, so the object made
// here must really be a `NodeAnimator`.
base::Ref<base::Object> detail::makeNodeAnimator(Node& node)
{
    return base::make<NodeAnimator>(&node);
}

}  // namespace velbric::core
