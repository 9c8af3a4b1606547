#pragma once

#include <cstdint>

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
    /// Stops every playing animation once, also those that a listener starts meanwhile; one that
    /// a listener restarts after it was stopped plays on.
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
    /// Counts the calls of `stop`, so that each stops an animation once.
    static inline std::uint64_t _stopPass = 0;
};

}  // namespace velbric::assets
