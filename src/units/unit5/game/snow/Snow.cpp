/*
 * Shows a layer of falling confetti, whose motion is left to a `FallingOverlay` set up by the
 * table below. `start` and `stop` steer the overlay and the layer's opacity together, and `update`
 * has to go on being called after a stop, or the pieces still in the air would hang there during
 * the fade.
 */
#include "units/unit5/game/snow/Snow.h"

#include <vector>

#include "tween/Juggler.h"
#include "units/shared/FallingOverlay.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit5::game::snow {

namespace {

// Pieces flutter down over about two seconds, swaying and turning as they go.
constexpr shared::Fall kConfetti{.count = Snow::kPieces,
                                 .left = 10,
                                 .right = 1014,
                                 .top = -40,
                                 .bottom = 800,
                                 .minSpeed = 260,
                                 .maxSpeed = 420,
                                 .sway = 30,
                                 .swayPeriod = 2,
                                 .spin = 240,
                                 .minScale = 0.8F,
                                 .maxScale = 1.3F,
                                 .respawn = 3,
                                 .scatter = 10};
constexpr double kFade = 1;

}  // namespace

Snow::Snow(const velbric::assets::Animation& confeti)
{
    setTouchable(false);
    // The piece maker below keeps this copy, so it does not hold on to the caller's reference.
    const auto source = confeti.duplicateAnimation();
    _pieces = base::make<shared::FallingOverlay>(kConfetti, [source](int index) {
        auto piece = base::make<velbric::ui::AnimationNode>(source->duplicateAnimation());
        piece->seekAndStop(index % 4);  // Four colours, in turn.
        return std::vector<base::Ref<velbric::core::Node>>{piece};
    });
    addNode(_pieces);
}

void Snow::start()
{
    // The fade of an earlier stop would otherwise go on pulling the alpha down from 1.
    tween::juggler().killTweensOf(this);
    setAlpha(1);
    _falling = true;
    _pieces->start();
}

void Snow::stop()
{
    // A second stop during the fade returns here, so the fade is not begun anew.
    if (!_falling || tween::juggler().isTweening(this)) {
        return;
    }
    _falling = false;
    _pieces->stop();
    tween::to(this, kFade, {.alpha = 0});
}

void Snow::update(double elapsed)
{
    _pieces->update(elapsed);
}

}  // namespace units::unit5::game::snow
