#pragma once

#include <cstdint>

namespace velbric::animator {

class AbstractAnimator;

/// What an animator tells its listener. Each animator keeps one and refills it for every
/// dispatch; a listener that keeps it beyond the call copies it.
class AnimatorEvent {
public:
    static constexpr std::int32_t PLAY = 0;
    static constexpr std::int32_t STOP = 1;
    static constexpr std::int32_t FINISH = 2;
    static constexpr std::int32_t PROGRESS = 3;

    AnimatorEvent(AbstractAnimator* animator, std::int32_t type, double time, double progress) noexcept
        : _animator(animator), _type(type), _time(time), _progress(progress)
    {
    }

    [[nodiscard]] AbstractAnimator* animator() const noexcept { return _animator; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    /// The sender's clock at sending, seconds.
    [[nodiscard]] double time() const noexcept { return _time; }
    /// The sender's progress at sending, 0 to 1.
    [[nodiscard]] double progress() const noexcept { return _progress; }

private:
    friend class AbstractAnimator;

    AbstractAnimator* _animator;
    std::int32_t _type;
    double _time;
    double _progress;
};

}  // namespace velbric::animator
