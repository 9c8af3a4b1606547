#pragma once

#include "base/Object.h"
#include "tween/Attribute.h"

namespace tween {

/// A plain number that tweens can drive, for values that are copied elsewhere on every update
/// (a fade level, a bobbing offset). Its one attribute is `value`. Owned by whoever makes it.
class Number : public base::Object, public Animatable {
public:
    explicit Number(double value = 0) noexcept : _value(value) {}

    [[nodiscard]] double value() const noexcept { return _value; }
    void setValue(double value) noexcept { _value = value; }

    [[nodiscard]] const Attributes& attributes() const override;

private:
    double _value;
};

}  // namespace tween
