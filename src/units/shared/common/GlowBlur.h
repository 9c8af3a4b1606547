#pragma once

#include "base/Object.h"
#include "base/Ref.h"
#include "tween/Attribute.h"

namespace velbric::filters {
class GlowFilter;
}  // namespace velbric::filters

namespace units::shared::common {

/// The blur of a glow filter, both ways at once, as an attribute that a tween drives: a glow that
/// swells or pulses. Made for a pulse, with the most it swells to, it has the glow drawn in steps
/// of `kStep` points: the halo of each step is made once, all but the first ahead, and drawn
/// again whenever a pulse comes back to it, for as long as the filter shows the node unchanged.
/// A glow set up unseen (alpha 0) as its screen comes in has them all by its first pulse. It
/// holds the filter; whoever animates it holds it for as long.
class GlowBlur : public base::Object, public tween::Animatable {
public:
    /// Points of blur between two steps of a pulse. Against the glow at its exact blur, a pixel
    /// of a step's halo differs by 4 levels in 255 at most, on the edge of the halo: too little
    /// to see in a glow on its way.
    static constexpr double kStep = 0.5;

    /// A glow whose blur goes where a tween takes it, each value rendered.
    explicit GlowBlur(base::Ref<velbric::filters::GlowFilter> filter);
    /// A glow that pulses between 0 and `most`, in steps.
    GlowBlur(base::Ref<velbric::filters::GlowFilter> filter, double most);

    [[nodiscard]] double value() const;
    void setValue(double blur);
    [[nodiscard]] const base::Ref<velbric::filters::GlowFilter>& filter() const { return _filter; }

    [[nodiscard]] const tween::Attributes& attributes() const override;

private:
    base::Ref<velbric::filters::GlowFilter> _filter;
};

}  // namespace units::shared::common
