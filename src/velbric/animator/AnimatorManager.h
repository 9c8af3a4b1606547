#pragma once

#include <cstddef>

namespace velbric::animator {

class AbstractAnimator;

/// The list of playing animators, which the frame loop advances once a frame by the frame step
/// (after the frame animations, before the videos). The list is threaded through the animators
/// themselves, so starting, stopping and stepping allocate nothing, and it holds each animator
/// while it plays. Animators may stop, restart or start any animator (themselves included), or
/// stop all, from inside their own step: the walk never visits one that left the list, and
/// animators started during a walk wait for the next one. A run counts from the frame it begins
/// in: one begun before the frame's step (at a line's end, from a timer) leaves that step out,
/// as one begun in a touch or the update has no step left in its frame.
class AnimatorManager {
public:
    AnimatorManager() = delete;

    /// Steps every playing animator, the most recently started first.
    static void update(double elapsed);
    /// Stops every playing animator (STOP events, no finish scripts, keys kept).
    static void stop();
    /// Pauses or resumes every animator playing now; those started later run normally.
    static void pause(bool pause);

    /// The most recently started playing animator, or none.
    [[nodiscard]] static AbstractAnimator* first() noexcept;
    [[nodiscard]] static std::size_t count() noexcept;

    // Engine-internal.
    static void add(AbstractAnimator* animator);
    static void remove(AbstractAnimator* animator);
    /// Hands the manager to the frame loop, which steps it after the frame animations and stops
    /// it when a scene is removed with the stop bit. Done once, before `main`, by the line below.
    static bool registerWithGame();
};

namespace detail {
/// Wherever animators are used, the frame loop steps them.
inline const bool kAnimatorManagerRegistered = AnimatorManager::registerWithGame();
}  // namespace detail

}  // namespace velbric::animator
