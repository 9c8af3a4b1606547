#pragma once

#include <cstdint>
#include <optional>

#include "base/Ref.h"
#include "tween/Ease.h"
#include "tween/Tween.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"

namespace units::shared::common {

/// The one blink of the units: `count` times dark for `hidden` seconds, then lit for `shown`
/// seconds, from the first dark phase; it ends lit. A node blinks either by not being drawn,
/// which keeps it tappable and its alpha as it was, or through alpha 0 and 1, which leaves it
/// at alpha 1. Plain data, so that each game writes its own timing beside its other constants:
///
///     constexpr common::Blink kPromptBlink{.count = 4, .shown = 0.1, .hidden = 0.1};
///     kPromptBlink.play(*button);
struct Blink {
    enum class Through : std::uint8_t { Drawing, Alpha };

    int count = 3;
    double shown = 0.3;
    double hidden = 0.15;
    Through through = Through::Drawing;

    /// Seconds from the first dark phase to the node lit for good; 0 for no blink.
    [[nodiscard]] constexpr double length() const { return count > 0 ? (shown + hidden) * count - shown : 0; }
    /// The same blink `n` times.
    [[nodiscard]] constexpr Blink times(int n) const
    {
        Blink b = *this;
        b.count = n;
        return b;
    }

    /// Keys the blink into `animator` from `at` seconds of its clock; plays nothing.
    void key(velbric::core::NodeAnimator& animator, double at = 0) const;
    /// Starts the blink on a fresh animator of `node`, `at` seconds from now, and returns it;
    /// the animator manager keeps it while it plays, and stopping it part-way leaves the node lit.
    /// None for no blink.
    base::Ref<velbric::core::NodeAnimator> play(velbric::core::Node& node, double at = 0) const;
    /// Empties the node's own animator (ending a blink of it under way) and blinks on it.
    void playOwn(velbric::core::Node& node, double at = 0) const;
};

/// The fading form of the blink: the node's alpha glides to `to` and back in legs of `leg`
/// seconds, `legs` legs in all (an even count ends where it began; -1 swings without end), still
/// for `pause` seconds between two legs, from `delay` seconds on. With `from` the alpha is set
/// there first; without, the swing starts from the alpha that the node has when the delay ends. A
/// tween of the node's alpha, so that `tween::killTweensOf` ends it:
///
///     constexpr common::FadeBlink kTileBlink{.leg = 0.1, .legs = 6, .from = 1};
///     kTileBlink.play(*tile).onComplete(this, [this] { unblock(); });
struct FadeBlink {
    double leg = 0.3;
    int legs = 2;
    std::optional<double> from;
    double to = 0;
    double pause = 0;
    double delay = 0;
    tween::Ease ease = tween::kDefaultEase;

    /// Starts the blink; the handle takes a completion. Nothing for no legs.
    tween::Tween play(velbric::core::Node& node) const;
};

}  // namespace units::shared::common
