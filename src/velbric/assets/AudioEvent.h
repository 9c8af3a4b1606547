#pragma once

#include <cstdint>

namespace velbric::assets {

class Audio;

/// What an audio tells its listener. Each audio keeps one and refills it for every dispatch; a
/// listener that keeps it beyond the call copies it.
class AudioEvent {
public:
    static constexpr std::int32_t PLAY = 0;
    static constexpr std::int32_t STOP = 1;
    static constexpr std::int32_t FINISH = 2;

    explicit AudioEvent(Audio* audio) noexcept : _audio(audio) {}
    [[nodiscard]] Audio* audio() const noexcept { return _audio; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }

private:
    friend class Audio;
    Audio* _audio;
    std::int32_t _type = PLAY;
};

}  // namespace velbric::assets
