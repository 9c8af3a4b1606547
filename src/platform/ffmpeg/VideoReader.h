#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PictureChanges.h"
#include "platform/PictureConverter.h"
#include "platform/VideoPicture.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform::ffmpeg {

class Input;
class AudioDecoder;

/// Decodes the pictures of a video file in order, and its sound beside them when asked.
/// Seeks are frame-exact: the next picture is the first that starts at the target.
class VideoReader {
public:
    /// Throws `MediaError` when the file cannot be opened or holds no picture.
    VideoReader(const std::string& path, bool withSound, PictureFormat format = PictureFormat::Yuv420);
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;
    ~VideoReader();

    [[nodiscard]] const VideoInfo& info() const noexcept { return _info; }
    /// The next picture into `out`; false at the end. Sound met on the way is appended to
    /// `sound` (stereo float frames) when the reader was made with sound.
    bool next(VideoPicture& out, std::vector<float>* sound);
    void seek(double seconds);
    /// From now on an RGBA reader's `next` gives planes, which `toRgba` converts later: a picture
    /// waits in the third of the bytes until its turn. Pictures are converted in their order (or
    /// some left out), as each one's changed cells count from the one converted before it.
    void convertLater() noexcept { _later = true; }
    /// Converts a picture that `next` gave as planes, into the buffer `rgba` (a spent one, or
    /// none), which it takes; the planes stay.
    void toRgba(VideoPicture& picture, std::vector<std::uint8_t>& rgba);

private:
    void convert(const AVFrame* frame, VideoPicture& out);
    /// RGBA pixels and changed cells of `out`, of its size and colours, from `planes`.
    void toRgba(const PictureConverter::Planes& planes, VideoPicture& out);
    /// Planar 4:2:0 from a picture of another layout.
    void toPlanes(const AVFrame* frame, VideoPicture& out);

    std::unique_ptr<Input> _input;
    std::unique_ptr<AudioDecoder> _sound;
    AVCodecContext* _codec = nullptr;
    SwsContext* _sws = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr;
    int _stream = -1;
    PictureFormat _format;
    bool _later = false;  // RGBA pictures come as planes, converted by `toRgba`.
    double _timeBase = 0;
    double _startTime = 0;
    double _skipBefore = -1;
    bool _eof = false;
    VideoInfo _info;
    PictureConverter _converter;  // RGBA pictures only.
    PictureChanges _changes;      // RGBA pictures only.
    VideoPicture _scratch;        // The planes of a picture of another layout, before RGBA.
};

}  // namespace platform::ffmpeg
