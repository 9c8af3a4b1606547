#pragma once

#include <cstdint>

namespace velbric::core {

/// A global manager that the frame loop drives: the frame animations, the keyframe animators,
/// the videos and the audio (tweens are the tweening library's juggler, which the game drives itself). Each registers
/// itself with `Game::setService` under its slot, so the loop needs none of their headers. Managers tolerate being
/// changed from inside their own callbacks, stop-all included.
class FrameService {
public:
    virtual ~FrameService() = default;
    /// One frame step in seconds (0 on a skipped frame). Audio has no per-frame update.
    virtual void update(double /*step*/) {}
    /// A scene removed with the stop bit stops everything that plays.
    virtual void stopAll() {}
    /// Deactivation pauses what plays and remembers it (true); activation resumes exactly that.
    virtual void pauseForActivation(bool /*pause*/) {}
};

/// The slots, in the frame order of their updates.
enum class ServiceSlot : std::uint8_t { Animations, Animators, Videos, Audio };
inline constexpr int kServiceSlots = 4;

}  // namespace velbric::core
