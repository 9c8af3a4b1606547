#pragma once

#include <cstdint>

#include "base/Object.h"
#include "base/Ref.h"
#include "tween/Attribute.h"

namespace velbric::ui {
class AbstractImageNode;
}  // namespace velbric::ui

namespace units::unit11::game2 {

/// A picture's tint on its way from one colour to another, channel by channel, as a value from 0
/// (the colour it had) to 1 (the new one) that a tween drives. Held by the tween that drives it.
class TintFade : public base::Object, public tween::Animatable {
public:
    TintFade(base::Ref<velbric::ui::AbstractImageNode> picture, std::uint32_t to);

    /// Tints `picture` to `to` over `seconds`.
    static void start(const base::Ref<velbric::ui::AbstractImageNode>& picture, std::uint32_t to, double seconds);

    [[nodiscard]] double value() const { return _value; }
    void setValue(double value);
    [[nodiscard]] const tween::Attributes& attributes() const override;

private:
    base::Weak<velbric::ui::AbstractImageNode> _picture;
    std::uint32_t _from;
    std::uint32_t _to;
    double _value = 0;
};

}  // namespace units::unit11::game2
