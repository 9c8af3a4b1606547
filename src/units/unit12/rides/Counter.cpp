/*
 * Keeps the number on the treat stand's sign and animates it: the setters clamp the value and
 * write it to the label, while two short scale animations on the whole group draw the eye.
 */
#include "units/unit12/rides/Counter.h"

#include <algorithm>
#include <string>

#include "units/shared/RequiredChild.h"
#include "velbric/core/NodeAnimator.h"

namespace units::unit12::rides {

namespace {
constexpr double kSmallStart = 0.4;
constexpr double kGrow = 0.5;
constexpr double kPopScale = 1.25;
}  // namespace

Counter::Counter(base::Ref<velbric::core::NodeGroup> numbers)
    : _numbers(std::move(numbers)), _label(shared::requiredChild<velbric::ui::Label>(*_numbers, "num", "Counter()"))
{
    show();
}

void Counter::setData(PlusOneData& /*data*/, PlusOne& stand)
{
    _stand = &stand;
}

void Counter::setNum(std::int32_t n)
{
    _value = std::clamp(n, 0, kMost);
    show();
}

void Counter::changeNumber(std::string_view operation)
{
    // Any word but "rest" adds one, and setNum() clamps, so a "sum" at 10 stays at 10.
    setNum(_value + (operation == "rest" ? -1 : 1));
    pop();
}

void Counter::startAnimationSmall()
{
    auto& animator = _numbers->animator();
    animator.stop();
    _numbers->setScale(kSmallStart);
    animator.scale(1, kGrow).play();
}

void Counter::putNumber()
{
    pop();
}

void Counter::resetNumbers()
{
    setNum(0);
}

void Counter::show()
{
    _label->setText(std::to_string(_value));
}

void Counter::pop()
{
    auto& animator = _numbers->animator();
    animator.stop();
    // Starting from 1 keeps a pop that cuts another short from growing out of a half-swollen sign.
    _numbers->setScale(1);
    animator.scale(kPopScale, kPop / 2).scale(1, kPop / 2).play();
}

}  // namespace units::unit12::rides
