#pragma once

#include <cstdint>

namespace velbric::assets {

class Animation;

/// What a frame animation tells its listener. Each animation keeps one per listener and refills it
/// for every dispatch; a listener that keeps it beyond the call copies it.
class AnimationEvent {
public:
    static constexpr std::int32_t PLAY = 0;
    static constexpr std::int32_t STOP = 1;
    static constexpr std::int32_t FINISH = 2;
    static constexpr std::int32_t FRAME = 3;

    AnimationEvent(Animation* animation, std::int32_t type, std::int32_t frame) noexcept
        : _animation(animation), _type(type), _frame(frame)
    {
    }
    [[nodiscard]] Animation* animation() const noexcept { return _animation; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    /// The sender's frame index when the event was sent.
    [[nodiscard]] std::int32_t frame() const noexcept { return _frame; }

private:
    friend class Animation;
    Animation* _animation;
    std::int32_t _type;
    std::int32_t _frame;
};

}  // namespace velbric::assets
