/*
 * Tints a picture gradually: start() notes the picture's present colour and has a tween drive a
 * value from 0 to 1, and setValue() turns each value into a blended colour.
 */
#include "units/unit11/game2/Fades.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tween/Juggler.h"
#include "velbric/ui/AbstractImageNode.h"

namespace units::unit11::game2 {

namespace {

// Blends byte by byte, so no channel carries into its neighbour; bits above the low 24 come out
// zero. From 0xFF0000 to 0x88FA88 at 0.5 gives 0xC47D44: red, at 195.5, rounds to 196.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, double t)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = static_cast<double>((from >> shift) & 0xFFU);
        const double b = static_cast<double>((to >> shift) & 0xFFU);
        const auto c = static_cast<std::uint32_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
        out |= c << shift;
    }
    return out;
}

}  // namespace

TintFade::TintFade(base::Ref<velbric::ui::AbstractImageNode> picture, std::uint32_t to)
    : _picture(picture), _from(picture->color()), _to(to)
{
}

void TintFade::start(const base::Ref<velbric::ui::AbstractImageNode>& picture, std::uint32_t to, double seconds)
{
    if (!picture) {
        return;
    }
    auto fade = base::make<TintFade>(picture, to);
    // The tween holds the fade only weakly: the picture's completion keeps it until the end.
    tween::to(fade, seconds, {.value = 1}).onComplete(picture.get(), [fade] { fade->setValue(1); });
}

void TintFade::setValue(double value)
{
    _value = value;
    // The picture is held weakly, so one already gone is skipped.
    if (auto picture = _picture.lock()) {
        picture->setColor(mix(_from, _to, value));
    }
}

const tween::Attributes& TintFade::attributes() const
{
    static const tween::Attributes table("units.unit11.game2::TintFade",
                                         {tween::attribute<&TintFade::value, &TintFade::setValue>("value")});
    return table;
}

}  // namespace units::unit11::game2
