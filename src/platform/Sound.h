#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "base/Error.h"
#include "base/Ref.h"

namespace platform {

/// The mixer's rate: every sound is resampled to stereo 32-bit float frames at this rate (and
/// kept decoded as `SoundSamples`).
constexpr int kSampleRate = 44100;

/// A sound file that cannot be opened or decoded.
class MediaError : public base::Error {
public:
    using base::Error::Error;
};

/// Decoded samples as a sound keeps them: 16-bit at `kSampleRate`, one channel where both ears
/// hear the same throughout (every mono file), interleaved stereo otherwise: a quarter, or a half,
/// of the stereo float frames the mixer sums. Read back as those frames.
class SoundSamples {
public:
    SoundSamples() = default;
    /// From interleaved stereo float frames, with no room beyond them.
    explicit SoundSamples(std::span<const float> stereo);

    /// Appends interleaved stereo float frames, each clamped to -1..1. The first frame whose two
    /// ears differ turns the samples kept so far to stereo.
    void append(std::span<const float> stereo);
    /// Makes room for `frames` more frames of the present kind.
    void reserve(std::size_t frames) { _samples.reserve(_samples.size() + frames * _channels); }
    /// Gives back the room beyond the samples.
    void shrink() { _samples.shrink_to_fit(); }

    [[nodiscard]] std::size_t frames() const noexcept { return _samples.size() / _channels; }
    [[nodiscard]] std::size_t channels() const noexcept { return _channels; }
    /// Memory held, room beyond the samples included.
    [[nodiscard]] std::size_t bytes() const noexcept { return _samples.capacity() * sizeof(std::int16_t); }
    /// Writes frames `from` to `from + count` (within `frames()`) to `out` as stereo float.
    void read(std::size_t from, std::size_t count, float* out) const noexcept;
    /// Every frame as interleaved stereo float.
    [[nodiscard]] std::vector<float> stereo() const;

private:
    std::vector<std::int16_t> _samples;
    std::size_t _channels = 1;  // Until a frame's two ears differ.
};

/// A sound decoded into memory (`SoundSamples`). Immutable once made, so several channels (and the
/// mixer's thread) may read it at once.
class SoundData : public base::Object {
public:
    explicit SoundData(SoundSamples samples) : _samples(std::move(samples)) {}
    [[nodiscard]] const SoundSamples& samples() const noexcept { return _samples; }
    /// Memory held by the samples.
    [[nodiscard]] std::size_t bytes() const noexcept { return _samples.bytes(); }
    [[nodiscard]] std::size_t frames() const noexcept { return _samples.frames(); }
    [[nodiscard]] double duration() const noexcept { return static_cast<double>(frames()) / kSampleRate; }

private:
    SoundSamples _samples;
};

/// Frames in playing order: a decoded sound, a file decoded as it plays, or a video's sound.
/// The mixer reads it on its own thread; nothing else touches it while it plays.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    /// Writes up to `frames` stereo frames to `out`; fewer than asked means the sound has ended.
    /// A source that is only waiting for data (a video's sound) writes silence instead.
    virtual std::size_t read(float* out, std::size_t frames) = 0;
    virtual void seek(double seconds) = 0;
    /// Seconds, 0 when unknown.
    [[nodiscard]] virtual double duration() const = 0;
    /// True once the last frame has been read, where the source knows it without reading on.
    [[nodiscard]] virtual bool atEnd() const { return false; }
};

class Mixer;

/// One playing sound, as the application holds it. Completion is reported on the application's
/// thread, between frames, and never after `stop()`.
class SoundChannel : public base::Object {
public:
    SoundChannel(std::shared_ptr<Mixer> mixer, std::uint64_t voice, double start);
    ~SoundChannel() override;

    /// Seconds into the sound's present turn (the start position included in the first).
    [[nodiscard]] double position() const;
    /// Seconds into the sound where the last turn that ended, ended (0 before any has).
    [[nodiscard]] double turnEnd() const noexcept { return _turnEnd; }
    /// The turns left, the present one included (for ever when negative).
    void setTurns(std::int32_t turns);
    /// Linear gain, 0 to 1 (and a little above for levelling).
    void setVolume(float volume);
    [[nodiscard]] float volume() const;
    /// Ends the playback at once, with no completion.
    void stop();
    /// True until the sound has played to its end or is stopped.
    [[nodiscard]] bool playing() const;
    /// False when every audible voice of the mixer was busy: the sound then runs silently for
    /// its whole length and completes as if it had been heard.
    [[nodiscard]] bool audible() const;
    /// Called once the last frame has played.
    void setOnComplete(base::Task task) { _onComplete = std::move(task); }
    /// Called each time a turn but the last has played to its end; the next plays on already.
    void setOnTurn(base::Task task) { _onTurn = std::move(task); }

private:
    friend class Sound;
    void keep(std::uint64_t played, std::uint64_t turnStart, std::uint64_t turns) const;
    std::shared_ptr<Mixer> _mixer;
    std::uint64_t _voice;
    double _start;
    // Kept once the mixer has forgotten the voice.
    mutable std::uint64_t _played = 0;
    mutable std::uint64_t _turnStart = 0;
    mutable std::uint64_t _turns = 0;
    double _turnEnd = 0;
    base::Task _onComplete;
    base::Task _onTurn;
};

/// The device's sound output: decoding, streaming and mixing. Owned by the device.
class Sound {
public:
    virtual ~Sound() = default;

    /// Decodes a whole compressed sound (Vorbis, Opus, MP3, AAC, WAV, ...) held in memory.
    /// Throws `MediaError` when the bytes are not a sound.
    [[nodiscard]] virtual base::Ref<SoundData> decode(std::span<const std::uint8_t> bytes, std::string_view name);
    /// Opens a sound file and reads its stream information without decoding it: what a sound
    /// costs at load. Returns its length in seconds (0 when the file does not tell). Throws
    /// `MediaError` when the file holds no sound that can be decoded.
    [[nodiscard]] virtual double check(const std::string& path);
    /// Decodes a whole sound file. Throws `MediaError` when it cannot.
    [[nodiscard]] virtual base::Ref<SoundData> decodeFile(const std::string& path);
    /// Opens a file to be decoded while it plays. Throws `MediaError` when it cannot.
    [[nodiscard]] virtual std::unique_ptr<SoundSource> openStream(const std::string& path);

    /// Starts `data` at `from` seconds, to play `turns` times over with no gap (for ever when
    /// negative); the turns after the first start at 0. Always gives a channel (see
    /// `SoundChannel::audible`).
    base::Ref<SoundChannel> play(base::Ref<SoundData> data, double from, float volume, std::int32_t turns = 1);
    base::Ref<SoundChannel> play(std::unique_ptr<SoundSource> source, double from, float volume,
                                 std::int32_t turns = 1);

    /// False when no output device could be opened: sounds still take their time and end.
    [[nodiscard]] virtual bool hasDevice() const = 0;
    /// Mixes up to the clock's present where the device has no output of its own, and reports
    /// the channels that completed since the last call. The device calls it before each frame.
    virtual void pump() = 0;

    [[nodiscard]] const std::shared_ptr<Mixer>& mixer() const noexcept { return _mixer; }

protected:
    explicit Sound(std::shared_ptr<Mixer> mixer) : _mixer(std::move(mixer)) {}
    /// Runs the completions that the mixer has collected.
    void deliverCompletions();

private:
    std::shared_ptr<Mixer> _mixer;
};

}  // namespace platform
