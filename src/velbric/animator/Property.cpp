/*
 * Collects keys in strictly rising time while the animator is stopped, and turns a clock time into
 * a value while it runs. New keys go in through `addKeyframe`, where `syncAt` and `constant` also
 * end, and each one marks the tangents for another `preprocess`. That pass has to come before
 * `gotoTime`, which uses the stored slopes as they are. `gotoTime` picks the segment, starting
 * from the index it last left, and hands its result to `store`, which applies the range and the
 * rules of the type.
 */
#include "velbric/animator/Property.h"

#include <fmt/format.h>

#include <cmath>

#include "base/Error.h"
#include "velbric/animator/Animator.h"
#include "velbric/math/MathUtil.h"

namespace velbric::animator {

using velbric::math::MathUtil;

Property::Property(std::string name, std::int32_t type, double min, double max, bool wrap)
    : _name(std::move(name)), _type(type), _min(min), _max(max), _wrap(wrap)
{
    if (type < NUMBER || type > BOOLEAN) {
        throw base::ArgumentError("Property()", "Invalid type", std::to_string(type));
    }
}

bool Property::playing() const noexcept
{
    return _animator != nullptr && _animator->playing();
}

KeyValue Property::targetValue() const
{
    // The animator is used unchecked here, so callers first make sure that there is one and that
    // it has a target.
    const base::Object& target = _animator->targetObject();
    if (_attribute == nullptr) {
        throw base::ArgumentError("Property.addKeyframe()", "Invalid value type",
                                  fmt::format("{} {} undefined", _name, _type));
    }
    double v = _attribute->get(target);
    switch (_attribute->kind) {
        case tween::Kind::Number:
            return KeyValue(v);
        case tween::Kind::Color:
            return KeyValue(static_cast<long long>(v));
        case tween::Kind::Boolean:
            return KeyValue(v != 0);
    }
    return KeyValue(v);
}

Property& Property::addKeyframe(double time, KeyValue value, std::int32_t interpolation, double tangentIn,
                                double tangentOut)
{
    constexpr const char* where = "Property.addKeyframe()";
    if (_animator == nullptr) {
        throw base::Error(where, "Property has no animator", _name);
    }
    if (playing()) {
        throw base::Error(where, "Animator must be stopped");
    }
    // Without a target there is no current value from which to make the key at 0, so the first key
    // must itself be at 0.
    if (time > 0 && _keyframes.empty() && !_animator->hasTarget()) {
        throw base::ArgumentError(where, "Missing keyframe with time 0");
    }
    // Strictly rising times keep the segment length in `gotoTime` above 0, where it is a divisor.
    // The negated test refuses NaN as well.
    if (!_keyframes.empty() && !(time > _keyframes.back().time())) {
        throw base::ArgumentError(where, "time must be higher than the time of the last keyframe");
    }
    // The nested call has time 0 and so cannot nest again. With a target value of 5, a first key
    // at 2 gives the keys 0:5 and 2:value.
    if (_keyframes.empty() && time > 0) {
        addKeyframe(0, targetValue(), Keyframe::CONSTANT);
    }
    auto invalid = [&] {
        return base::ArgumentError(where, "Invalid value type",
                                   fmt::format("{} {} {}", _name, _type, value.typeName()));
    };
    double number = value.number();
    switch (_type) {
        case NUMBER:
            if (value.kind() == KeyValue::Kind::Boolean) {
                throw invalid();
            }
            _keyframes.emplace_back(time, number, interpolation, tangentIn, tangentOut);
            break;
        case COLOR:
            if (!value.isColor()) {
                // Any tangents passed for a colour are dropped, since only a smooth segment reads
                // them.
                throw invalid();
            }
            // A colour never has a smooth segment.
            _keyframes.emplace_back(time, number,
                                    interpolation != Keyframe::CONSTANT ? Keyframe::LINEAR : Keyframe::CONSTANT);
            break;
        default:
            if (value.kind() != KeyValue::Kind::Boolean) {
                throw invalid();
            }
            _keyframes.emplace_back(time, number, Keyframe::CONSTANT);
            break;
    }
    // A key at 0 gives the property its value at once, before any `gotoTime`. `gotoTime` relies on
    // this when the key at 0 is the only one, because it then stores nothing.
    if (time == 0) {
        _keyframeIndex = 0;
        _value = number;
        _hasValue = true;
    }
    _totalTime = time;
    _needPreprocess = true;
    _animator->raiseDuration(time);
    return *this;
}

Property& Property::syncAt(double time)
{
    constexpr const char* where = "Property.syncAt()";
    if (playing()) {
        throw base::Error(where, "Animator must be stopped");
    }
    if (!(time >= 0)) {
        throw base::ArgumentError(where, "time must be >=0");
    }
    if (!_keyframes.empty()) {
        const Keyframe& last = _keyframes.back();
        // The value is wrapped again in the kind that `addKeyframe` accepts for this type. With a
        // last key 1:5, `syncAt(3)` adds 3:5, so 5 is held from 1 to 3. A time equal to the last
        // key's adds nothing.
        if (time > last.time()) {
            double v = last.value();
            switch (_type) {
                case COLOR:
                    addKeyframe(time, KeyValue(static_cast<long long>(v)), Keyframe::CONSTANT);
                    break;
                case BOOLEAN:
                    addKeyframe(time, KeyValue(v == 1), Keyframe::CONSTANT);
                    break;
                default:
                    addKeyframe(time, KeyValue(v), Keyframe::CONSTANT);
                    break;
            }
        } else if (time < last.time()) {
            throw base::ArgumentError(where, "time must be >= lastKeyframe.time");
        }
        return *this;
    }
    if (_animator == nullptr || !_animator->hasTarget()) {
        throw base::ArgumentError(where, "Missing keyframe with time 0");
    }
    // For a time above 0 `addKeyframe` puts a key at 0 first, so the target's value is held
    // between two keys.
    addKeyframe(time, targetValue(), Keyframe::CONSTANT);
    return *this;
}

Property& Property::constant(double duration)
{
    if (playing()) {
        throw base::Error("Property.constant()", "Animator must be stopped");
    }
    if (!(duration > 0)) {
        throw base::ArgumentError("Property.constant()", "duration must be >0");
    }
    // Without keys the hold starts at 0, so the duration is itself the end time.
    return syncAt(_keyframes.empty() ? duration : _keyframes.back().time() + duration);
}

const Keyframe* Property::getKeyframe(double time) const noexcept
{
    for (const Keyframe& key : _keyframes) {
        // The times are compared exactly, so a time reached by different arithmetic can miss its
        // key by a rounding error.
        if (key.time() == time) {
            return &key;
        }
    }
    return nullptr;
}

const Keyframe* Property::getLastKeyframe() const noexcept
{
    // The pointer leads into the vector, so adding a key or a reset can leave it dangling.
    return _keyframes.empty() ? nullptr : &_keyframes.back();
}

double Property::getLastKeyframeTime() const noexcept
{
    return _keyframes.empty() ? -1 : _keyframes.back().time();
}

void Property::reset() noexcept
{
    _keyframes.clear();
    _keyframeIndex = 0;
    _value = 0;
    _hasValue = false;
    _totalTime = 0;
    _needPreprocess = false;
}

void Property::preprocess() noexcept
{
    if (!_needPreprocess) {
        return;
    }
    _needPreprocess = false;
    std::size_t n = _keyframes.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Keyframe& k0 = _keyframes[i];
        Keyframe& k1 = _keyframes[i + 1];
        // The slopes of a segment that is not smooth are never read, so its markers may stay.
        if (k1.interpolation() != Keyframe::SMOOTH) {
            continue;
        }
        // An inner key takes half the difference of its two neighbours, an end key the difference
        // across its one segment. Values 0, 4, 10 give slopes 4, 5 and 6. They are per segment,
        // not per second, so key times play no part. Only markers are replaced: slopes given by
        // the caller or computed earlier stay.
        if (k0._tangentOut == Keyframe::TANGENT_AUTO) {
            k0._tangentOut = i > 0 ? 0.5 * (k1.value() - _keyframes[i - 1].value()) : k1.value() - k0.value();
        }
        if (k1._tangentIn == Keyframe::TANGENT_AUTO) {
            k1._tangentIn = i + 2 < n ? 0.5 * (_keyframes[i + 2].value() - k0.value()) : k1.value() - k0.value();
        }
    }
}

void Property::store(double result) noexcept
{
    switch (_type) {
        case NUMBER:
            // A smooth curve can overshoot its keys, so the range is applied to the result and not
            // only to key values.
            _value = _wrap ? MathUtil::wrap(result, _min, _max) : MathUtil::clamp(result, _min, _max);
            break;
        case COLOR:
            _value = result;
            break;
        default:
            _value = result == 1 ? 1 : 0;
            break;
    }
    _hasValue = true;
}

namespace {

double mixColor(double from, double to, double t)
{
    auto a = static_cast<std::uint32_t>(from);
    auto b = static_cast<std::uint32_t>(to);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The channels are doubles so that a falling one gives a negative difference. From 0 to
        // 255 at t 0.5 gives 127.5, which the cast below cuts to 127.
        double c0 = (a >> shift) & 0xFF;
        double c1 = (b >> shift) & 0xFF;
        double c = MathUtil::clamp(c0 + (c1 - c0) * t, 0, 255);
        result |= static_cast<std::uint32_t>(c) << shift;
    }
    return result;
}

}  // namespace

void Property::gotoTime(double time) noexcept
{
    std::size_t n = _keyframes.size();
    if (n == 0) {
        return;
    }
    std::size_t last = n - 1;
    if (time >= _keyframes[last].time()) {
        // Being on the last index means that its value is stored already, so steps after the end
        // do no work.
        if (_keyframeIndex != last) {
            _keyframeIndex = last;
            store(_keyframes[last].value());
        }
        return;
    }
    // Playing forward resumes at the last segment, and a jump back searches from the start.
    // Stopping the loop below `last` keeps `i + 1` a valid key. With keys at 0, 1 and 3, time 2
    // gives i = 1 and t = 0.5.
    std::size_t i = time >= _keyframes[_keyframeIndex].time() ? _keyframeIndex : 0;
    while (i + 1 < last && _keyframes[i + 1].time() <= time) {
        ++i;
    }
    _keyframeIndex = i;
    const Keyframe& k0 = _keyframes[i];
    const Keyframe& k1 = _keyframes[i + 1];
    double t = (time - k0.time()) / (k1.time() - k0.time());
    double y0 = k0.value();
    double y1 = k1.value();
    double result = y0;
    if (t > 0) {
        switch (k1.interpolation()) {
            case Keyframe::CONSTANT:
                // Holds the earlier value until the clock reaches the later key, where the next
                // segment or the end branch takes over.
                break;
            case Keyframe::LINEAR:
                result = _type == COLOR ? mixColor(y0, y1, t) : y0 + (y1 - y0) * t;
                break;
            default: {
                double m0 = k0.tangentOut();
                double m1 = k1.tangentIn();
                double t2 = t * t;
                double t3 = t2 * t;
                // Cubic Hermite curve, which meets y0 at t = 0 and y1 at t = 1 with slopes m0 and
                // m1. With y0 = 0, y1 = 4, m0 = 4 and m1 = 5, t = 0.5 gives 0.5 + 2 - 0.625 =
                // 1.875.
                result = (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * m1;
                break;
            }
        }
    }
    store(result);
}

}  // namespace velbric::animator
