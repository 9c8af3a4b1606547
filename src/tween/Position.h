#pragma once

#include "base/Object.h"
#include "tween/Attribute.h"

namespace tween {

/// A plain point that tweens and paths can drive, for motions that are copied elsewhere on every
/// update (an offset shared by two layers, a slider's status). Its attributes are `x` and `y`.
/// Owned by whoever makes it.
class Position : public base::Object, public Animatable {
public:
    explicit Position(double x = 0, double y = 0) noexcept : _x(x), _y(y) {}

    [[nodiscard]] double x() const noexcept { return _x; }
    void setX(double x) noexcept { _x = x; }
    [[nodiscard]] double y() const noexcept { return _y; }
    void setY(double y) noexcept { _y = y; }

    [[nodiscard]] const Attributes& attributes() const override;

private:
    double _x;
    double _y;
};

}  // namespace tween
