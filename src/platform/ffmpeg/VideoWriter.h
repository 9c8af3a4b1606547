#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Device.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace platform::ffmpeg {

/// Writes pictures into an MP4 file held in memory (H.264, or MPEG-4 part 2 where that encoder
/// is missing) that the video player plays, with a mono AAC sound track when it is given a sample
/// rate. Both tracks start at 0: a picture's time and the count of samples before a sample place
/// them. `finish` hands out the whole file, which its caller keeps where it likes; nothing
/// touches the storage while it records, so a full or read-only storage cannot cut it short.
class VideoWriter {
public:
    /// Throws `MediaError` when no encoder can be made; `name` names the recording in messages.
    /// `soundRate` 0 writes no sound track.
    VideoWriter(std::string name, int width, int height, int fps, int soundRate = 0);
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;
    ~VideoWriter();

    /// Adds `picture` (RGBA, scaled to the writer's size) shown from `seconds` on; pictures
    /// whose time is not after the previous one are skipped.
    void write(const Pixels& picture, double seconds);
    /// Appends mono samples (-1 to 1) to the sound track; nothing without one.
    void writeSound(std::span<const float> samples);
    /// Ends the file and hands out its bytes. Later writes are ignored, and a second call hands
    /// out nothing.
    [[nodiscard]] std::vector<std::uint8_t> finish();
    [[nodiscard]] int frames() const noexcept { return _frames; }
    /// Samples written to the sound track so far.
    [[nodiscard]] std::int64_t soundSamples() const noexcept { return _soundPts + _soundFill; }

private:
    void openSound(int rate);
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    void encodeSound(bool last);
    void release() noexcept;

    /// The file as the muxer has written it so far; it seeks back to fill in the index.
    struct Output {
        std::vector<std::uint8_t> bytes;
        std::int64_t pos = 0;
    };

    std::string _name;
    Output _output;
    AVIOContext* _io = nullptr;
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
