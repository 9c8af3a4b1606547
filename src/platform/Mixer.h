#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Sound.h"

namespace platform {

/// Sums the playing sounds into one stereo float stream. Shared by the device's output thread,
/// which calls `mix`, and the application's thread, which starts and stops voices; one lock.
/// Sources are destroyed only on the application's thread (in `takeCompleted` and `stop`), since
/// they may hold engine objects.
class Mixer {
public:
    /// Voices beyond this many play silently: they keep their time and complete all the same.
    static constexpr std::size_t kAudibleVoices = 32;

    /// Plays `source` `turns` times over (for ever when negative), each turn after the last with
    /// no frame between them: at its end the source is sought back to its start here, in `mix`.
    std::uint64_t start(std::unique_ptr<SoundSource> source, float volume, std::int32_t turns = 1);
    /// The turns left to a voice, the present one included (for ever when negative).
    void setTurns(std::uint64_t voice, std::int32_t turns);
    void stop(std::uint64_t voice);
    void setVolume(std::uint64_t voice, float volume);
    [[nodiscard]] float volume(std::uint64_t voice) const;
    /// Where a voice is: the frames it has played since it started, those it had played when its
    /// present turn began, and the turns it has ended.
    struct Place {
        std::uint64_t played = 0;
        std::uint64_t turnStart = 0;
        std::uint64_t turns = 0;
    };
    [[nodiscard]] Place place(std::uint64_t voice) const;
    /// Frames the voice has played since it started.
    [[nodiscard]] std::uint64_t played(std::uint64_t voice) const { return place(voice).played; }
    [[nodiscard]] bool playing(std::uint64_t voice) const;
    [[nodiscard]] bool audible(std::uint64_t voice) const;

    /// Writes `frames` mixed stereo frames to `out` (overwriting it). Any thread.
    void mix(float* out, std::size_t frames);
    /// Mixes until `frame` frames have been mixed in all, appending them to `capture` when given.
    /// For devices whose time is a clock rather than an output.
    void mixUntil(std::uint64_t frame, std::vector<float>* capture);
    [[nodiscard]] std::uint64_t mixedFrames() const;

    /// A voice that played a turn, or its last, to its end, and where it was then.
    struct Completed {
        std::uint64_t voice = 0;
        std::uint64_t played = 0;     ///< Frames played in all.
        std::uint64_t turnStart = 0;  ///< Frames played when the turn that ended began.
        bool last = true;             ///< The voice has ended; otherwise its next turn plays on.
    };
    /// The turns and voices that played to their end since the last call, in the order they ended.
    std::vector<Completed> takeCompleted();

private:
    struct Voice {
        std::uint64_t id = 0;
        std::unique_ptr<SoundSource> source;
        float volume = 1;
        std::uint64_t played = 0;
        std::int32_t turns = 1;  // Left, the present one included; negative for ever.
        std::uint64_t turnStart = 0;
        std::uint64_t turnsDone = 0;
        bool audible = true;
    };
    [[nodiscard]] const Voice* find(std::uint64_t voice) const;
    void mixLocked(float* out, std::size_t frames);

    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    std::vector<Voice> _ended;  // Freed on the application's thread.
    std::vector<Completed> _completed;
    std::vector<float> _scratch;
    std::uint64_t _nextId = 1;
    std::uint64_t _mixed = 0;
};

/// Plays a decoded sound from memory.
class MemorySource : public SoundSource {
public:
    explicit MemorySource(base::Ref<SoundData> data) : _data(std::move(data)) {}
    std::size_t read(float* out, std::size_t frames) override;
    void seek(double seconds) override;
    [[nodiscard]] double duration() const override { return _data->duration(); }
    [[nodiscard]] bool atEnd() const override { return _frame >= _data->frames(); }

private:
    base::Ref<SoundData> _data;  // Touched only on the application's thread; read-only here.
    std::size_t _frame = 0;
};

}  // namespace platform
