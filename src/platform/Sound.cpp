/*
 * Turns decoded sound into 16-bit samples and plays sources as voices of a mixer. Starting a voice
 * enters its channel in a table by voice number; `deliverCompletions` takes the mixer's notices,
 * looks each voice up there and runs the channel's turn or completion task. A channel leaves the
 * table when it is stopped or destroyed, so notices still waiting for its voice are passed over.
 */
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "platform/Mixer.h"
#include "platform/ffmpeg/AudioReader.h"

namespace platform {
namespace {

// The channels that may still complete, by voice. Application thread only.
std::unordered_map<std::uint64_t, base::Weak<SoundChannel>>& channels()
{
    static std::unordered_map<std::uint64_t, base::Weak<SoundChannel>> table;
    return table;
}

// A power of two, so that a level such as a half or a quarter is kept exactly.
constexpr float kFullScale = 32768.0F;

// Maps 1.0 to full scale: 0.5 gives 16384, while 1.0 would give 32768, which does not fit, and is
// held at 32767. NaN becomes silence, as the clamp would let it through to the integer conversion.
std::int16_t quantize(float sample)
{
    if (std::isnan(sample)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::lrint(std::clamp(sample * kFullScale, -32768.0F, 32767.0F)));
}

}  // namespace

SoundSamples::SoundSamples(std::span<const float> stereo)
{
    reserve(stereo.size() / 2);
    append(stereo);
    shrink();
}

// Keeps one sample a frame while both ears quantize alike, and two from the first frame that
// differs. If 100 equal frames are held by then, they become 200 samples before the differing pair
// is added; appending does not go back to one channel afterwards.
void SoundSamples::append(std::span<const float> stereo)
{
    std::size_t i = 0;
    // Clears the lowest bit, so a last sample without its pair is dropped: 7 values are read as 3
    // frames.
    const std::size_t end = stereo.size() & ~std::size_t{1};
    if (_channels == 1) {
        for (; i < end; i += 2) {
            const std::int16_t left = quantize(stereo[i]);
            if (left != quantize(stereo[i + 1])) {
                break;
            }
            _samples.push_back(left);
        }
        if (i == end) {
            return;
        }
        // Two ears that differ: what was kept as one is heard in both from here on.
        std::vector<std::int16_t> both;
        both.reserve(std::max(_samples.capacity(), _samples.size() + (end - i) / 2) * 2);
        for (const std::int16_t sample : _samples) {
            both.push_back(sample);
            both.push_back(sample);
        }
        _samples = std::move(both);
        _channels = 2;
    }
    for (; i < end; ++i) {
        _samples.push_back(quantize(stereo[i]));
    }
}

// Nothing is checked: `from + count` must stay within `frames()`, and `out` needs room for `count
// * 2` floats, as a single kept channel is also written to both ears.
void SoundSamples::read(std::size_t from, std::size_t count, float* out) const noexcept
{
    const std::int16_t* in = _samples.data() + from * _channels;
    if (_channels == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i * 2] = out[i * 2 + 1] = static_cast<float>(in[i]) / kFullScale;
        }
    } else {
        for (std::size_t i = 0; i < count * 2; ++i) {
            out[i] = static_cast<float>(in[i]) / kFullScale;
        }
    }
}

std::vector<float> SoundSamples::stereo() const
{
    std::vector<float> out(frames() * 2);
    read(0, frames(), out.data());
    return out;
}

SoundChannel::SoundChannel(std::shared_ptr<Mixer> mixer, std::uint64_t voice, double start)
    : _mixer(std::move(mixer)), _voice(voice), _start(start)
{
}

SoundChannel::~SoundChannel()
{
    _mixer->stop(_voice);
    channels().erase(_voice);
}

// Takes a place only if it is not behind the last one kept, so a smaller count from the mixer, as
// for a voice it no longer knows, cannot move the position back.
void SoundChannel::keep(std::uint64_t played, std::uint64_t turnStart, std::uint64_t turns) const
{
    if (played >= _played) {
        _played = played;
        _turnStart = turnStart;
        _turns = turns;
    }
}

double SoundChannel::position() const
{
    const Mixer::Place place = _mixer->place(_voice);
    keep(place.played, place.turnStart, place.turns);
    const double into = static_cast<double>(_played - _turnStart) / kSampleRate;
    // The start offset counts in the first turn only: started at 2 s, one second of playing gives
    // 3 s, but one second into a later turn gives 1 s.
    return _turns == 0 ? _start + into : into;
}

void SoundChannel::setTurns(std::int32_t turns)
{
    _mixer->setTurns(_voice, turns);
}

void SoundChannel::setVolume(float volume)
{
    _mixer->setVolume(_voice, volume);
}

float SoundChannel::volume() const
{
    return _mixer->volume(_voice);
}

void SoundChannel::stop()
{
    _onComplete.reset();
    _onTurn.reset();
    _mixer->stop(_voice);
    channels().erase(_voice);
}

bool SoundChannel::playing() const
{
    return _mixer->playing(_voice);
}

bool SoundChannel::audible() const
{
    return _mixer->audible(_voice);
}

base::Ref<SoundData> Sound::decode(std::span<const std::uint8_t> bytes, std::string_view name)
{
    return base::make<SoundData>(ffmpeg::AudioReader::fromMemory(bytes, std::string(name))->readAll());
}

double Sound::check(const std::string& path)
{
    return ffmpeg::AudioReader::check(path);
}

base::Ref<SoundData> Sound::decodeFile(const std::string& path)
{
    return base::make<SoundData>(ffmpeg::AudioReader::fromFile(path)->readAll());
}

std::unique_ptr<SoundSource> Sound::openStream(const std::string& path)
{
    return ffmpeg::AudioReader::fromFile(path);
}

base::Ref<SoundChannel> Sound::play(base::Ref<SoundData> data, double from, float volume, std::int32_t turns)
{
    auto source = std::make_unique<MemorySource>(std::move(data));
    source->seek(from);
    return play(std::move(source), from, volume, turns);
}

base::Ref<SoundChannel> Sound::play(std::unique_ptr<SoundSource> source, double from, float volume, std::int32_t turns)
{
    if (from > 0) {
        source->seek(from);
    }
    const std::uint64_t voice = _mixer->start(std::move(source), volume, turns);
    auto channel = base::make<SoundChannel>(_mixer, voice, from);
    // Held weakly, so the table does not keep a voice playing: the caller must hold the returned
    // channel, whose destructor stops it.
    channels()[voice] = channel;
    return channel;
}

void Sound::deliverCompletions()
{
    for (const Mixer::Completed& completed : _mixer->takeCompleted()) {
        auto found = channels().find(completed.voice);
        if (found == channels().end()) {
            continue;
        }
        base::Ref<SoundChannel> channel = found->second.lock();
        if (!completed.last) {
            if (channel) {
                channel->_turnEnd = (completed.turnStart == 0 ? channel->_start : 0) +
                                    static_cast<double>(completed.played - completed.turnStart) / kSampleRate;
                // Running a copy also lets the task stop the channel, which resets `_onTurn`
                // during the call.
                base::Task task = channel->_onTurn;  // Kept for the next turns.
                base::log::guarded("Sound.turn()", [&] { task(); });
            }
            continue;
        }
        // Erased before the task runs, since a task that plays or stops sounds changes the table
        // and could leave `found` invalid.
        channels().erase(found);
        if (channel) {
            // The mixer forgets the voice now: its position stays where it ended.
            channel->keep(completed.played, completed.turnStart, completed.turnStart > 0 ? 1 : 0);
            // Moved out and reset before the call, so the task runs once and may stop the channel
            // or drop the last outside reference; `channel` keeps it alive until the call returns.
            base::Task task = std::move(channel->_onComplete);
            channel->_onComplete.reset();
            base::log::guarded("Sound.complete()", [&] { task(); });
        }
    }
}

}  // namespace platform
