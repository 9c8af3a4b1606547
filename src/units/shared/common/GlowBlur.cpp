/*
 * Drives both blur axes of a glow filter through one tweenable number, keeping no copy of it:
 * reads and writes go straight to the filter.
 */
#include "units/shared/common/GlowBlur.h"

#include <utility>

#include "velbric/filters/GlowFilter.h"

namespace units::shared::common {

GlowBlur::GlowBlur(base::Ref<velbric::filters::GlowFilter> filter) : _filter(std::move(filter)) {}

GlowBlur::GlowBlur(base::Ref<velbric::filters::GlowFilter> filter, double most) : _filter(std::move(filter))
{
    _filter->setBlurSteps(kStep, most);
}

double GlowBlur::value() const
{
    // One axis answers for both, since setValue() writes them alike.
    return _filter->blurX();
}

void GlowBlur::setValue(double blur)
{
    _filter->setBlurX(blur);
    _filter->setBlurY(blur);
}

const tween::Attributes& GlowBlur::attributes() const
{
    // Built on the first call and shared by all instances.
    static const tween::Attributes table("units.shared.common::GlowBlur",
                                         {tween::attribute<&GlowBlur::value, &GlowBlur::setValue>("value")});
    return table;
}

}  // namespace units::shared::common
