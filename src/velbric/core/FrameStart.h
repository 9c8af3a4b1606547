#pragma once

#include <cstdint>

namespace velbric::core {

/// The frame in which a clock that the frames step was started, so that its time begins with that
/// frame whatever started it. Within one frame the device's events come first (a line's end, a
/// timer), then the updates, in which touches are delivered before the scene's update; a clock
/// that the scene's update steps, started before that step, would count the step as well and end
/// one frame early. Marked at the start, the step of the same frame is left out, once: a delay or
/// a countdown of one second lasts sixty frames from the frame that started it. Steps given by
/// hand outside the frame loop always count.
class FrameStart {
public:
    /// Marks the frame that runs now, when a game runs the frames.
    void mark();
    /// Whether the step under way is a step of the frame of the mark, which the started clock
    /// leaves out. The mark is spent by the first step that asks, whatever the answer.
    [[nodiscard]] bool leavesOut();

private:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t _frame = kNone;
};

}  // namespace velbric::core
