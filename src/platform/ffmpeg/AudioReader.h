#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Sound.h"

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

namespace platform::ffmpeg {

class Input;

/// Decodes the first sound stream of a file, or of bytes in memory, to stereo float frames at
/// `kSampleRate`. Seeks are sample-exact. Not thread-safe; one user at a time.
class AudioReader : public SoundSource {
public:
    /// The bytes must outlive the reader.
    static std::unique_ptr<AudioReader> fromMemory(std::span<const std::uint8_t> bytes, std::string name);
    static std::unique_ptr<AudioReader> fromFile(const std::string& path);
    ~AudioReader() override;

    std::size_t read(float* out, std::size_t frames) override;
    void seek(double seconds) override;
    [[nodiscard]] double duration() const override { return _duration; }
    /// Everything from the present position to the end.
    std::vector<float> readAll();

private:
    explicit AudioReader(std::unique_ptr<Input> input);
    bool decodeMore();
    void resetResampler();
    void append(const AVFrame* frame);

    std::unique_ptr<Input> _input;
    AVCodecContext* _codec = nullptr;
    SwrContext* _swr = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr;
    int _stream = -1;
    double _duration = 0;
    std::vector<float> _pending;  // Decoded, not yet read.
    std::size_t _offset = 0;      // Floats of `_pending` already read.
    double _skipTo = -1;          // After a seek: the target, until the first frame shows where it is.
    std::size_t _drop = 0;        // Frames before the target still to drop.
    bool _draining = false;
    bool _ended = false;
};

}  // namespace platform::ffmpeg
