#pragma once

namespace velbric::assets {

class Animation;

/// Keeps the frame animations that play, in a list threaded through the animations themselves
/// (latest started first), and advances them once per frame for the frame loop. Static only.
class AnimationManager {
public:
    AnimationManager() = delete;

    /// The manager pass: advances every animation that plays by `elapsed` seconds times its speed.
    /// Animations started during the pass first move in the next one.
    static void update(double elapsed);
    /// Stops every playing animation, also those that a listener starts meanwhile.
    static void stop();
    static void pause(bool pause);
    /// The animation that started last, or none.
    [[nodiscard]] static Animation* first() noexcept { return _first; }

    // Engine-internal: only `Animation` calls them.
    static void add(Animation* animation);
    static void remove(Animation* animation);

private:
    static inline Animation* _first = nullptr;
    /// The next animation of the running pass; moved on when that one leaves the list.
    static inline Animation* _cursor = nullptr;
};

}  // namespace velbric::assets
