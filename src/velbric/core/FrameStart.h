#pragma once

#include <cstdint>

namespace velbric::core {

/// The frame in which a clock that the frames step was started, so that its time begins with that
/// frame whatever started it. Within one frame the device's events come first (a line's end, a
/// timer), then the updates: the animators step, touches are delivered, then the scene's update
/// steps its own clocks. A clock started before its step in that frame would count the step as
/// well and end one frame early. Marked at the start, the step of the same frame is left out,
/// once: a delay, a countdown or a script of one second lasts sixty frames from the frame that
/// started it. Steps given by hand outside a frame's updates always count.
class FrameStart {
public:
    /// Steps of a sixtieth add up a little short of a whole second: a clock's mark within this of
    /// its time is reached, so that a second lasts sixty frames.
    static constexpr double kSlack = 1e-9;

    /// Held by the loop that runs the frames over one frame's updates: a step given meanwhile is
    /// that frame's own, and once it is let go the frame is done and what runs next belongs to the
    /// next frame.
    class Frame {
    public:
        Frame() noexcept { gStepping = true; }
        ~Frame()
        {
            ++gFramesDone;
            gStepping = false;
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    /// The frame that what runs now belongs to: the count of frames whose updates are done. The
    /// device's events before a frame and that frame's updates all read the same number.
    [[nodiscard]] static std::uint64_t framesDone() noexcept { return gFramesDone; }
    /// Whether a frame's updates are under way.
    [[nodiscard]] static bool stepping() noexcept { return gStepping; }

    /// Marks the frame that runs now.
    void mark() noexcept { _frame = gFramesDone; }
    /// Whether the step under way is a step of the frame of the mark, which the started clock
    /// leaves out. The mark is spent by the first step that asks, whatever the answer. Asked by
    /// every animator at every step, so kept inline.
    [[nodiscard]] bool leavesOut() noexcept
    {
        if (_frame == kNone) {
            return false;  // Spent already: most steps, so they write nothing.
        }
        const bool out = gStepping && gFramesDone == _frame;
        _frame = kNone;
        return out;
    }

private:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    static inline std::uint64_t gFramesDone = 0;  // Of the application's thread, as the frames are.
    static inline bool gStepping = false;
    std::uint64_t _frame = kNone;
};

}  // namespace velbric::core
