#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit12::rides::slidepractice {

/// One martian of the practice's ladders: it waits on its step, is dragged up to the slide, and
/// goes back to its step when let go elsewhere or when a demonstration is over. Holds its node in
/// its ladder's container; owned by its ladder.
class Alien {
public:
    static constexpr double kBackSeconds = 0.3;

    explicit Alien(base::Ref<velbric::ui::AnimationNode> node);

    /// Its number, from its id ("alien_7", or "alien_7#12" in a copy).
    [[nodiscard]] std::int32_t number() const { return _number; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& node() const { return _node; }
    /// Its step on the ladder, in the container's units.
    [[nodiscard]] velbric::display::Point step() const { return _step; }
    void setStep(velbric::display::Point step) { _step = step; }

    /// The end of a drop: gone down the slide when it reached it, else back to its step.
    void result(bool hit);
    /// Notes where it stands before a demonstration moves it.
    void savePositions();
    /// Back to its step: gliding (`glide` 1) after a demonstration's move, or at once.
    void backPosition(int glide = 0);

private:
    base::Ref<velbric::ui::AnimationNode> _node;
    velbric::display::Point _step{};
    velbric::display::Point _saved{};
    std::int32_t _number = 0;
};

}  // namespace units::unit12::rides::slidepractice
