#pragma once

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
/// the video player plays. The file is written beside its path and renamed into place by
/// `finish`, so an interrupted recording never replaces a good one.
class VideoWriter {
public:
    /// Throws `MediaError` when the file cannot be made.
    VideoWriter(const std::string& path, int width, int height, int fps);
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;
    /// Without `finish`, the partial file is removed.
    ~VideoWriter();

    /// Adds `picture` (RGBA, scaled to the writer's size) shown from `seconds` on; pictures
    /// whose time is not after the previous one are skipped.
    void write(const Pixels& picture, double seconds);
    /// Ends the file and puts it in place. Later writes are ignored.
    void finish();
    [[nodiscard]] int frames() const noexcept { return _frames; }

private:
    void encode(const AVFrame* frame);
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
    bool _finished = false;
};

}  // namespace platform::ffmpeg
