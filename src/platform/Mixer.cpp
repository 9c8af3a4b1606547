/*
 * Adds up the voices' samples block by block and keeps count of the frames mixed. A voice starts
 * in `_voices`, is read in `mixLocked`, and moves to `_ended` when its last turn is over, while
 * each finished turn leaves a record in `_completed`. `takeCompleted` empties both lists, so it
 * has to be called regularly or ended sources pile up. One mutex guards all of this, and
 * `MemorySource` at the end is a source that reads from decoded samples.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

std::uint64_t Mixer::start(std::unique_ptr<SoundSource> source, float volume, std::int32_t turns)
{
    std::lock_guard guard(_lock);
    Voice voice;
    voice.id = _nextId++;
    voice.source = std::move(source);
    voice.volume = volume;
    voice.turns = turns;
    // Decided once, before the voice joins the list: with 32 audible voices playing, the next
    // stays silent for its whole life, even when others stop.
    voice.audible = std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.audible; }) <
                    static_cast<std::ptrdiff_t>(kAudibleVoices);
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void Mixer::setTurns(std::uint64_t voice, std::int32_t turns)
{
    std::lock_guard guard(_lock);
    for (Voice& v : _voices) {
        if (v.id == voice) {
            v.turns = turns;
        }
    }
}

void Mixer::stop(std::uint64_t voice)
{
    std::unique_ptr<SoundSource> dropped;  // Destroyed outside the lock, on this thread.
    {
        std::lock_guard guard(_lock);
        auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; });
        if (it != _voices.end()) {
            dropped = std::move(it->source);
            _voices.erase(it);
        }
        // Records not yet collected go too, so a stopped voice is not reported afterwards.
        std::erase_if(_completed, [&](const Completed& c) { return c.voice == voice; });
    }
}

// The caller must hold `_lock` for as long as it uses the pointer. Ended voices are searched too,
// so place and volume can still be read until `takeCompleted` clears them.
const Mixer::Voice* Mixer::find(std::uint64_t voice) const
{
    for (const Voice& v : _voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    for (const Voice& v : _ended) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

void Mixer::setVolume(std::uint64_t voice, float volume)
{
    std::lock_guard guard(_lock);
    for (Voice& v : _voices) {
        if (v.id == voice) {
            v.volume = volume;
        }
    }
}

float Mixer::volume(std::uint64_t voice) const
{
    std::lock_guard guard(_lock);
    const Voice* v = find(voice);
    return v != nullptr ? v->volume : 0.0F;
}

Mixer::Place Mixer::place(std::uint64_t voice) const
{
    std::lock_guard guard(_lock);
    const Voice* v = find(voice);
    return v != nullptr ? Place{.played = v->played, .turnStart = v->turnStart, .turns = v->turnsDone} : Place{};
}

bool Mixer::playing(std::uint64_t voice) const
{
    std::lock_guard guard(_lock);
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; });
}

bool Mixer::audible(std::uint64_t voice) const
{
    std::lock_guard guard(_lock);
    const Voice* v = find(voice);
    return v != nullptr && v->audible;
}

void Mixer::mix(float* out, std::size_t frames)
{
    std::lock_guard guard(_lock);
    mixLocked(out, frames);
}

// Expects `_lock` to be held; the mutex is not recursive, so `mixUntil` calls this and not `mix`.
// With blocks of 1024 frames, a 600-frame source and two turns, the first block takes 600 frames,
// records a turn, seeks back and takes 424 more. The second block gets the remaining 176 and ends
// the voice at 1200 played, with `turnStart` 600.
void Mixer::mixLocked(float* out, std::size_t frames)
{
    std::memset(out, 0, frames * 2 * sizeof(float));
    if (_scratch.size() < frames * 2) {
        _scratch.resize(frames * 2);
    }
    for (auto it = _voices.begin(); it != _voices.end();) {
        std::size_t got = 0;
        bool ended = false;
        for (;;) {
            const std::size_t want = frames - got;
            const std::size_t read = it->source->read(_scratch.data() + got * 2, want);
            got += read;
            // A short read counts as the end of a turn, just as `atEnd` does.
            if (read == want && !it->source->atEnd()) {
                break;
            }
            // A turn ended. A sound that gave nothing in a whole turn would wrap for ever here.
            const bool empty = it->turnsDone > 0 && it->played + got == it->turnStart;
            if ((it->turns >= 0 && it->turns <= 1) || empty) {
                ended = true;
                break;
            }
            // A negative count is left as it is, which keeps the voice repeating.
            if (it->turns > 1) {
                --it->turns;
            }
            _completed.push_back(
                {.voice = it->id, .played = it->played + got, .turnStart = it->turnStart, .last = false});
            it->turnStart = it->played + got;
            ++it->turnsDone;
            it->source->seek(0);
            // The turn ended exactly with the block; the next one begins in the next call.
            if (got == frames) {
                break;
            }
        }
        // Silent voices were read all the same, so their time and turns advance.
        if (it->audible) {
            const float gain = it->volume;
            for (std::size_t i = 0; i < got * 2; ++i) {
                out[i] += _scratch[i] * gain;
            }
        }
        it->played += got;
        if (ended) {
            // `last` keeps its default of true here. The record must be made before the voice is
            // moved away.
            _completed.push_back({.voice = it->id, .played = it->played, .turnStart = it->turnStart});
            _ended.push_back(std::move(*it));
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    _mixed += frames;
}

void Mixer::mixUntil(std::uint64_t frame, std::vector<float>* capture)
{
    constexpr std::size_t kChunk = 1024;
    std::lock_guard guard(_lock);
    float buffer[kChunk * 2];
    while (_mixed < frame) {
        // From 0 to frame 2500 this gives blocks of 1024, 1024 and 452; a target already reached
        // mixes nothing.
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, frame - _mixed));
        mixLocked(buffer, n);
        if (capture != nullptr) {
            capture->insert(capture->end(), buffer, buffer + n * 2);
        }
    }
}

std::uint64_t Mixer::mixedFrames() const
{
    std::lock_guard guard(_lock);
    return _mixed;
}

std::vector<Mixer::Completed> Mixer::takeCompleted()
{
    std::vector<Voice> ended;
    std::vector<Completed> completed;
    {
        std::lock_guard guard(_lock);
        ended.swap(_ended);
        completed.swap(_completed);
    }
    return completed;  // `ended` and its sources go here, on the application's thread.
}

std::size_t MemorySource::read(float* out, std::size_t frames)
{
    const std::size_t total = _data->frames();
    // The inner minimum keeps the unsigned subtraction from wrapping; at the end `n` is 0.
    const std::size_t n = std::min(frames, total - std::min(_frame, total));
    _data->samples().read(_frame, n, out);
    _frame += n;
    return n;
}

void MemorySource::seek(double seconds)
{
    // Negative times go to the start, and times past the end stop at the end, where `atEnd` holds.
    const auto frame = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
    _frame = std::min(frame, _data->frames());
}

}  // namespace platform
