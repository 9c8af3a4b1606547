#pragma once

#include <functional>

namespace base {
class Object;
}
namespace velbric::ui {
class AnimationNode;
}

namespace units::shared {

/// The 3-2-1 shown before a shot or a recording: `numbers` shows frames 2, 1 and 0 of its
/// picture (3, 2 and 1), one a second, each fading out over its second, is visible from 0 s and
/// hidden at 3 s, when `done` runs. Runs on the node's own animator, so `stopCountdown` (or
/// resetting that animator) ends it without `done`. The steps belong to `owner`.
void playCountdown(velbric::ui::AnimationNode& numbers, const base::Object* owner, std::function<void()> done);
/// Ends a running countdown and hides its numbers.
void stopCountdown(velbric::ui::AnimationNode& numbers);
/// Whether a countdown runs on `numbers`.
[[nodiscard]] bool countdownRuns(velbric::ui::AnimationNode& numbers);

/// How long the countdown lasts, seconds.
inline constexpr double kCountdownSeconds = 3;

}  // namespace units::shared
