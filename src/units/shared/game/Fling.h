#pragma once

#include <cstdint>
#include <optional>

#include "velbric/core/Node.h"
#include "velbric/core/Touch.h"

namespace units::shared::game {

/// A swipe that sends a thing (a ball, a boat, a slider): it starts with a touch on the thing and
/// gives, when the finger lifts after going far enough (up the screen, unless the game takes any
/// way), the way the finger went. Owned by the game or the part that takes the swipes.
class Fling {
public:
    /// Which ways of the finger count as a swipe.
    enum class Towards : std::uint8_t {
        Up,   ///< up the screen only (a throw or a kick)
        Any,  ///< any way
    };
    struct Rule {
        /// Design units the finger must travel for a swipe to count.
        float minLength = 40;
        Towards towards = Towards::Up;
    };

    struct Way {
        float dx = 0;
        float dy = 0;
    };

    Fling() = default;
    explicit Fling(Rule rule) : _rule(rule) {}

    /// A touch's start: true when it began on `thing`, which the swipe then follows.
    bool press(const velbric::core::Touch& touch, const velbric::core::Node& thing);
    /// The touch's end: the swipe's way when it went far enough the way the rule takes; none
    /// otherwise (and always none for a touch that did not begin on the thing).
    [[nodiscard]] std::optional<Way> release(const velbric::core::Touch& touch);
    /// Routes one touch: a start on `thing` begins a swipe, an end gives its way. While `allowed`
    /// is false (the thing flies, a help plays, the outcome is decided) every touch forgets the
    /// swipe.
    [[nodiscard]] std::optional<Way> follow(const velbric::core::Touch& touch, const velbric::core::Node& thing,
                                            bool allowed);
    /// Forgets a swipe under way (the game does not take one now).
    void cancel() { _holding = false; }
    [[nodiscard]] bool holding() const { return _holding; }

    /// Where a thing sent from (x, y) along `way` crosses the line at `lineY`; `way` must go up or
    /// down (a swipe of `Towards::Up` always does).
    [[nodiscard]] static float crossX(float x, float y, Way way, float lineY);

private:
    Rule _rule;
    bool _holding = false;
    float _x = 0;
    float _y = 0;
};

}  // namespace units::shared::game
