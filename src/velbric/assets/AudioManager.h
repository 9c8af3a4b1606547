#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "velbric/assets/AudioType.h"

namespace velbric::assets {

class Audio;

/// The audios that play or wait to play, in a list threaded through the audios themselves (the
/// most recently added first), and the volume and mute of each type. Stops, pauses, mutes and
/// sets the volume of audios by a mask of types; the frame loop pauses and resumes them on
/// deactivation and activation. Static; an audio leaves the list when it stops or is freed.
class AudioManager {
public:
    AudioManager() = delete;

    static void stop(std::int32_t types = AudioType::ALL);
    /// Whether a listed audio of the mask plays (a paused one counts; one that only waits does not).
    [[nodiscard]] static bool playing(std::int32_t types = AudioType::ALL);
    /// With `fromGameActivation`, pausing records what it paused and resuming resumes only that.
    static void pause(bool pause, std::int32_t types = AudioType::ALL, bool fromGameActivation = false);
    static void setVolume(double volume, std::int32_t types = AudioType::ALL);
    [[nodiscard]] static double getVolume(std::int32_t type);
    static void mute(bool mute, std::int32_t types = AudioType::ALL);
    [[nodiscard]] static bool isMuted(std::int32_t type);

    // Engine-internal.
    static void add(Audio* audio);
    static void remove(Audio* audio);
    /// Drops every trace of an audio that is being freed.
    static void forget(Audio* audio);
    [[nodiscard]] static Audio* first() noexcept { return _first; }
    /// Back to no audios, full volume and no mutes (for tests).
    static void reset();

    /// Sees every event of every audio before its listener does (the driver's log of what played).
    using Observer = std::function<void(const Audio& audio, std::int32_t event)>;
    static inline Observer observer;

    static inline std::array<double, 3> volumes{1, 1, 1};
    static inline std::array<bool, 3> mutes{false, false, false};

private:
    template <class F>
    static void each(std::int32_t types, F&& fn);

    static inline Audio* _first = nullptr;
    static inline std::vector<Audio*> _pausedFromActivation;
};

}  // namespace velbric::assets
