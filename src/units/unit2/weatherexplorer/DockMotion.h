#pragma once

#include <array>
#include <optional>

namespace units::unit2::weatherexplorer {

/// A rectangle of the design stage or of a dock's own space.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

/// One key of a dock's slide: the dock's x (or y) at `at` seconds; `flat` keys turn smoothly.
struct SlideKey {
    double at = 0;
    float value = 0;
    bool flat = false;
};

/// How the explorer's docks move: a dock wider than tall slides in from the right and out to
/// it, any other comes up from below and goes back down; coming in it passes its place by 15 and
/// settles, going out it first backs 15 away and then leaves, 0.5 s either way.
struct DockMotion {
    static constexpr double kSeconds = 0.5;
    static constexpr float kOvershoot = 15;
    static constexpr float kClipMargin = 100;
    static constexpr float kThinButton = 60;  ///< Weather buttons narrower than this get a wider hit.

    [[nodiscard]] static bool horizontal(float width, float height) { return width > height; }
    /// The keys along the sliding axis, from `origin` (the dock's place) by `extent` (its width
    /// or height).
    [[nodiscard]] static std::array<SlideKey, 3> slide(bool in, float origin, float extent);
    /// The part of the dock that shows while it is at `at` on its axis: only what lies before
    /// the edge of its place, so that it seems to come out of that edge.
    [[nodiscard]] static Box clip(bool horizontal, float origin, float width, float height, float at);
    /// The invisible hit button beside a thin weather button of these bounds (in its parent's
    /// space), or none for a wide enough one.
    [[nodiscard]] static std::optional<Box> widerHit(const Box& button);
};

}  // namespace units::unit2::weatherexplorer
