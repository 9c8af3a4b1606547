#pragma once

#include <cstddef>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

namespace platform::ffmpeg {

class Input;

/// Turns the packets of one sound stream into stereo float frames at the mixer's rate, dropping
/// after a seek whatever comes before its target, so seeks are sample-exact. A stream whose
/// container counts its samples (Vorbis) ends on its last one, so that a sound loops seamlessly.
class AudioDecoder {
public:
    AudioDecoder(const Input& input, int stream);
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;
    ~AudioDecoder();

    /// Decodes `packet` (none: the end of the stream) and appends what comes out to `out`.
    void decode(const AVPacket* packet, std::vector<float>& out);
    /// Forgets what is buffered; the next samples kept start at `seconds`.
    void restart(double seconds);
    [[nodiscard]] int stream() const noexcept { return _stream; }
    /// True once the last frame that the container counts has come out.
    [[nodiscard]] bool countedOut() const noexcept { return _end > 0 && _at >= _end; }

private:
    void resetResampler();
    void append(const AVFrame* frame, std::vector<float>& out);

    const Input& _input;
    const AVStream* _avStream;
    int _stream;
    AVCodecContext* _codec = nullptr;
    SwrContext* _swr = nullptr;
    AVFrame* _frame = nullptr;
    double _skipTo = -1;    // After a seek: the target, until the first frame shows where it is.
    std::size_t _drop = 0;  // Frames before the target still to drop.
    std::size_t _end = 0;   // Frames the stream holds, where its container counts them (else 0).
    std::size_t _at = 0;    // The frame the next one kept stands at, while `_end` counts.
};

}  // namespace platform::ffmpeg
