#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Sound.h"

struct AVPacket;

namespace platform::ffmpeg {

class Input;
class AudioDecoder;

/// Decodes the first sound stream of a file, or of bytes in memory, to stereo float frames at
/// `kSampleRate`. Seeks are sample-exact. One user at a time.
class AudioReader : public SoundSource {
public:
    /// The bytes must outlive the reader.
    static std::unique_ptr<AudioReader> fromMemory(std::span<const std::uint8_t> bytes, std::string name);
    static std::unique_ptr<AudioReader> fromFile(const std::string& path);
    /// Opens the file and its decoder and reads no further: a check that it is a sound, and its
    /// length in seconds (0 when the file does not tell). Throws `MediaError` when it is not.
    static double check(const std::string& path);
    ~AudioReader() override;

    std::size_t read(float* out, std::size_t frames) override;
    void seek(double seconds) override;
    [[nodiscard]] double duration() const override { return _duration; }
    /// Known as the last frame is read where the file counts its frames, so that a stream that
    /// ends on a frame's last sample completes in that frame, as a decoded sound does.
    [[nodiscard]] bool atEnd() const override;
    /// Everything from the present position to the end, as a sound keeps it.
    SoundSamples readAll();

private:
    explicit AudioReader(std::unique_ptr<Input> input);
    bool decodeMore();

    std::unique_ptr<Input> _input;
    std::unique_ptr<AudioDecoder> _decoder;
    AVPacket* _packet = nullptr;
    double _duration = 0;
    std::vector<float> _pending;  // Decoded, not yet read.
    std::size_t _offset = 0;      // Floats of `_pending` already read.
    bool _ended = false;
};

}  // namespace platform::ffmpeg
