#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tween/Attribute.h"
#include "velbric/animator/KeyValue.h"
#include "velbric/animator/Keyframe.h"

namespace velbric::animator {

class Animator;

/// One attribute that an animator drives: its keys, and the value that they give at any time of
/// the animator's clock. Made and owned by its animator (`Animator::addProperty`); keys are
/// added while the animator is stopped, and every step of the playing animator evaluates the
/// property and writes its value into the target's attribute of the same name.
class Property {
public:
    static constexpr std::int32_t NUMBER = 0;
    static constexpr std::int32_t COLOR = 1;
    static constexpr std::int32_t BOOLEAN = 2;
    static constexpr double DEFAULT_MIN = -2147483648.0;
    static constexpr double DEFAULT_MAX = 2147483647.0;

    /// A property without an animator, which cannot take keys; `Animator::addProperty` makes the
    /// ones that can. Throws `base::ArgumentError` for an unknown type.
    explicit Property(std::string name, std::int32_t type = NUMBER, double min = DEFAULT_MIN, double max = DEFAULT_MAX,
                      bool wrap = false);

    /// Adds a key after the last one. A first key after time 0 is preceded by a CONSTANT key at 0
    /// holding the target's current value. Colours take LINEAR or CONSTANT, flags CONSTANT.
    Property& addKeyframe(double time, KeyValue value, std::int32_t interpolation = Keyframe::SMOOTH,
                          double tangentIn = Keyframe::TANGENT_AUTO, double tangentOut = Keyframe::TANGENT_AUTO);
    /// Holds the last value up to `time`.
    Property& syncAt(double time);
    /// Holds the last value for `duration` more seconds.
    Property& constant(double duration);

    /// The key at exactly `time`, or none.
    [[nodiscard]] const Keyframe* getKeyframe(double time) const noexcept;
    [[nodiscard]] const Keyframe* getLastKeyframe() const noexcept;
    /// The last key's time, or -1 without keys.
    [[nodiscard]] double getLastKeyframeTime() const noexcept;
    [[nodiscard]] const std::vector<Keyframe>& keyframes() const noexcept { return _keyframes; }
    [[nodiscard]] bool hasKeyframes() const noexcept { return !_keyframes.empty(); }

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    [[nodiscard]] double min() const noexcept { return _min; }
    [[nodiscard]] double max() const noexcept { return _max; }
    [[nodiscard]] bool wrap() const noexcept { return _wrap; }
    /// False while the property has no keys.
    [[nodiscard]] bool hasValue() const noexcept { return _hasValue; }
    /// The current value: a number, a colour as its 32-bit number, a flag as 1 or 0.
    [[nodiscard]] double value() const noexcept { return _value; }
    [[nodiscard]] bool boolValue() const noexcept { return _value == 1; }
    [[nodiscard]] std::uint32_t colorValue() const noexcept { return static_cast<std::uint32_t>(_value); }
    [[nodiscard]] Animator* animator() const noexcept { return _animator; }

    // Engine-internal.
    /// Drops every key and the value; name, type, range and wrap stay.
    void reset() noexcept;
    /// Computes the automatic tangents if keys were added since it last ran.
    void preprocess() noexcept;
    /// Evaluates the property at `time` of the animator's clock and keeps the result in `value`.
    void gotoTime(double time) noexcept;

private:
    friend class Animator;

    [[nodiscard]] KeyValue targetValue() const;
    [[nodiscard]] bool playing() const noexcept;
    void store(double result) noexcept;

    std::string _name;
    std::int32_t _type;
    double _min;
    double _max;
    bool _wrap;
    std::vector<Keyframe> _keyframes;
    std::size_t _keyframeIndex = 0;
    double _value = 0;
    bool _hasValue = false;
    double _totalTime = 0;
    Animator* _animator = nullptr;                 // The owner, which outlives the property.
    const tween::Attribute* _attribute = nullptr;  // The target's attribute of this name.
    bool _needPreprocess = false;
};

}  // namespace velbric::animator
