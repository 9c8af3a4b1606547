/*
 * Holds plain values and publishes them through one table that pairs a name with a getter and a
 * setter, so that what a tween writes by name lands in the same fields a test reads directly.
 */
#pragma once

#include <cstdint>

#include "base/Object.h"
#include "tween/Attribute.h"

namespace testing_support {

/// A stand-in for a node in tests of tweens and animators: a position, a size, an alpha, a colour
/// and a flag, each tweenable by name.
class AnimatedBox : public base::Object, public tween::Animatable {
public:
    // The setters store what they get, unclamped: after `setAlpha(1.5)`, `alpha()` returns 1.5.
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double width() const { return _width; }
    void setWidth(double v) { _width = v; }
    double height() const { return _height; }
    void setHeight(double v) { _height = v; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t v) { _color = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }

    const tween::Attributes& attributes() const override
    {
        // Built on the first call and shared by all boxes: the entries name member functions, not
        // an object, so they hold no box's values. The colour passes its kind explicitly, since
        // `std::uint32_t` alone is just an integer.
        static const tween::Attributes table(
            "AnimatedBox",
            {
                tween::attribute<&AnimatedBox::x, &AnimatedBox::setX>("x"),
                tween::attribute<&AnimatedBox::y, &AnimatedBox::setY>("y"),
                tween::attribute<&AnimatedBox::width, &AnimatedBox::setWidth>("width"),
                tween::attribute<&AnimatedBox::height, &AnimatedBox::setHeight>("height"),
                tween::attribute<&AnimatedBox::alpha, &AnimatedBox::setAlpha>("alpha"),
                tween::attribute<&AnimatedBox::color, &AnimatedBox::setColor>("color", tween::Kind::Color),
                tween::attribute<&AnimatedBox::visible, &AnimatedBox::setVisible>("visible"),
            });
        return table;
    }

private:
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    // Unlike the position and size, starts at 1, not 0.
    double _alpha = 1;
    std::uint32_t _color = 0;
    bool _visible = true;
};

}  // namespace testing_support
