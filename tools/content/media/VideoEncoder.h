#pragma once

// Writes an MP4 of H.264 pictures and AAC sound through FFmpeg's libraries. Owned by one video render.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Sound.h"

namespace content::media {

class VideoEncoder {
public:
    VideoEncoder(const std::filesystem::path& file, int width, int height, int fps);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Adds the next picture (Cairo ARGB32, `stride` bytes a row). `same` repeats the previous picture: it is
    /// neither converted nor stored again, the previous one is shown until the next stored picture's time
    /// (the last picture is always stored). `key` forces a stored key frame (a section's start, where
    /// players seek).
    void addFrame(const std::uint8_t* bgra, int stride, bool same, bool key);

    /// The whole sound track at `kRate` (written mono, alongside the pictures). Call before the first frame.
    void setSound(const Sound& sound);

    /// Flushes both encoders and closes the file.
    void finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace content::media
