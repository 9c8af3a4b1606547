#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace velbric::assets {

class Video;

/// The playing videos, in a list threaded through the videos themselves (the most recently
/// started first), and the global video volume and mute. The frame loop updates every listed
/// video once a frame after the animators, stops them all when a scene is removed with the stop
/// bit, and pauses and resumes them on deactivation and activation. Static.
class VideoManager {
public:
    VideoManager() = delete;

    /// Stops and detaches every playing video once, also those that a listener starts meanwhile;
    /// each sends STOP. One that a listener restarts after its own stop plays on.
    static void stop();
    static void pause(bool pause);
    /// Deactivation (true) pauses what plays and records it; activation resumes exactly that.
    static void pauseFromGameActivation(bool pause);
    static void update(double elapsed);
    static void setVolume(double volume);
    [[nodiscard]] static double getVolume() noexcept { return _volume; }
    static void mute(bool mute);
    [[nodiscard]] static bool isMuted() noexcept { return _muted; }

    /// Sees every event of every video before its listener does (the driver's log of what played).
    using Observer = std::function<void(const Video& video, std::int32_t event)>;
    static inline Observer observer;

    // Engine-internal.
    static void add(Video* video);
    static void remove(Video* video);
    static void forget(Video* video);
    [[nodiscard]] static Video* first() noexcept { return _first; }
    /// Back to no videos, full volume, no mute (for tests).
    static void reset();

private:
    static inline Video* _first = nullptr;
    static inline std::uint64_t _stopPass = 0;  // Counts the calls of `stop`.
    static inline double _volume = 1;
    static inline bool _muted = false;
    static inline std::vector<Video*> _fromActivation;
};

}  // namespace velbric::assets
