#pragma once

#include <utility>

#include "base/Object.h"
#include "base/Ref.h"
#include "tween/Attribute.h"
#include "velbric/filters/GlowFilter.h"

namespace units::shared::common {

/// The strength of a glow filter as an attribute that an animator or a tween can drive: a glow
/// that rises, pulses or fades. It holds the filter; whoever animates it holds it for as long.
class GlowStrength : public base::Object, public tween::Animatable {
public:
    explicit GlowStrength(base::Ref<velbric::filters::GlowFilter> filter) : _filter(std::move(filter)) {}

    [[nodiscard]] double alpha() const { return _filter->alpha(); }
    void setAlpha(double alpha) { _filter->setAlpha(alpha); }
    [[nodiscard]] const base::Ref<velbric::filters::GlowFilter>& filter() const { return _filter; }

    [[nodiscard]] const tween::Attributes& attributes() const override
    {
        static const tween::Attributes table(
            "units.shared.common::GlowStrength",
            {tween::attribute<&GlowStrength::alpha, &GlowStrength::setAlpha>("alpha")});
        return table;
    }

private:
    base::Ref<velbric::filters::GlowFilter> _filter;
};

}  // namespace units::shared::common
