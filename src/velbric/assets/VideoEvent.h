#pragma once

#include <cstdint>
#include <memory>

#include "velbric/assets/VideoSection.h"

namespace velbric::assets {

class Video;

/// What a video tells its listener. Each video keeps one and refills it for every dispatch; a
/// listener that keeps it beyond the call takes a `clone`.
class VideoEvent {
public:
    static constexpr std::int32_t PLAY = 0;
    static constexpr std::int32_t STOP = 1;
    static constexpr std::int32_t FINISH = 2;
    static constexpr std::int32_t READY = 3;
    static constexpr std::int32_t SECTION_START = 10;
    static constexpr std::int32_t SECTION_END = 11;
    static constexpr std::int32_t NS_METADATA = 100;
    static constexpr std::int32_t NS_PLAY_START = 200;  ///< Never sent.
    static constexpr std::int32_t NS_PLAY_STOP = 210;   ///< Never sent.
    static constexpr std::int32_t NS_PLAY_COMPLETE = 220;
    static constexpr std::int32_t NS_SEEKSTART_NOTIFY = 300;  ///< Never sent.
    static constexpr std::int32_t NS_SEEK_NOTIFY = 410;       ///< Never sent.
    static constexpr std::int32_t NS_SEEK_COMPLETE = 420;     ///< Never sent.
    static constexpr std::int32_t NS_BUFFER_EMPTY = 500;      ///< Never sent.
    static constexpr std::int32_t NS_BUFFER_FULL = 510;       ///< Never sent.
    static constexpr std::int32_t NS_BUFFER_FLUSH = 520;      ///< Never sent.

    explicit VideoEvent(Video* video) noexcept : _video(video) {}
    [[nodiscard]] Video* video() const noexcept { return _video; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    /// The section of SECTION_START and SECTION_END; none otherwise.
    [[nodiscard]] const std::shared_ptr<const VideoSection>& section() const noexcept { return _section; }
    [[nodiscard]] std::unique_ptr<VideoEvent> clone() const { return std::make_unique<VideoEvent>(*this); }

private:
    friend class Video;
    Video* _video;
    std::int32_t _type = PLAY;
    std::shared_ptr<const VideoSection> _section;
};

}  // namespace velbric::assets
