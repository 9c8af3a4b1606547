#pragma once

#include <optional>

#include "velbric/core/Node.h"
#include "velbric/core/Touch.h"

namespace units::unit1::game::common {

/// A swipe that sends a ball: it starts with a touch on the ball and gives, when the finger
/// lifts after going far enough up the screen, the way the finger went. Owned by its challenge.
class Fling {
public:
    /// Design units the finger must travel for a swipe to count.
    static constexpr float kMinLength = 40;

    struct Way {
        float dx = 0;
        float dy = 0;
    };

    /// A touch's start: true when it began on `ball`, which the swipe then follows.
    bool press(const velbric::core::Touch& touch, const velbric::core::Node& ball);
    /// The touch's end: the swipe's way when it went up far enough; none otherwise (and always
    /// none for a touch that did not begin on the ball).
    [[nodiscard]] std::optional<Way> release(const velbric::core::Touch& touch);
    /// Routes one touch of a challenge: a start on `ball` begins a swipe, an end gives its way.
    /// While `allowed` is false (the ball flies, a help plays, the outcome is decided) every touch
    /// forgets the swipe.
    [[nodiscard]] std::optional<Way> follow(const velbric::core::Touch& touch, const velbric::core::Node& ball,
                                            bool allowed);
    /// Forgets a swipe under way (the game does not take one now).
    void cancel() { _holding = false; }
    [[nodiscard]] bool holding() const { return _holding; }

    /// Where a ball sent from (x, y) along `way` crosses the line at `lineY`.
    [[nodiscard]] static float crossX(float x, float y, Way way, float lineY);

private:
    bool _holding = false;
    float _x = 0;
    float _y = 0;
};

}  // namespace units::unit1::game::common
