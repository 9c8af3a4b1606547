#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Device.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace platform::ffmpeg {

/// Writes pictures into an MP4 file (H.264, or MPEG-4 part 2 where that encoder is missing) that
/// the video player plays, with a mono AAC sound track when it is given a sample rate. Both
/// tracks start at 0: a picture's time and the count of samples before a sample place them.
/// The file is written beside its path and renamed into place by `finish`, so an interrupted
/// recording never replaces a good one.
class VideoWriter {
public:
    /// Throws `MediaError` when the file cannot be made. `soundRate` 0 writes no sound track.
    VideoWriter(const std::string& path, int width, int height, int fps, int soundRate = 0);
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;
    /// Without `finish`, the partial file is removed.
    ~VideoWriter();

    /// Adds `picture` (RGBA, scaled to the writer's size) shown from `seconds` on; pictures
    /// whose time is not after the previous one are skipped.
    void write(const Pixels& picture, double seconds);
    /// Appends mono samples (-1 to 1) to the sound track; nothing without one.
    void writeSound(std::span<const float> samples);
    /// Ends the file and puts it in place. Later writes are ignored.
    void finish();
    [[nodiscard]] int frames() const noexcept { return _frames; }
    /// Samples written to the sound track so far.
    [[nodiscard]] std::int64_t soundSamples() const noexcept { return _soundPts + _soundFill; }

private:
    void openSound(int rate);
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    void encodeSound(bool last);
    void release() noexcept;

    std::string _path;
    std::string _partial;
    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVStream* _stream = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _sws = nullptr;
    int _width;
    int _height;
    std::int64_t _lastPts = -1;
    int _frames = 0;
    AVCodecContext* _sound = nullptr;
    AVStream* _soundStream = nullptr;
    AVFrame* _soundFrame = nullptr;  // One encoder frame of samples, filled up to `_soundFill`.
    int _soundFill = 0;
    std::int64_t _soundPts = 0;  // Samples encoded.
    bool _finished = false;
};

}  // namespace platform::ffmpeg
