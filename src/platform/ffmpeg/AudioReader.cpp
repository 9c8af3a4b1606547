/*
 * Hands out decoded sound in whatever amounts the caller asks for. `read()` copies from
 * `_pending`, and when that is used up `decodeMore()` pulls packets from the container until the
 * decoder yields something. A seek moves the container, then restarts the decoder and empties the
 * buffer, so that all three agree on the position.
 */
#include "platform/ffmpeg/AudioReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/ffmpeg/Api.h"
#include "platform/ffmpeg/AudioDecoder.h"
#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {

// The constructor is private, out of reach of `make_unique`, hence the plain `new`.
std::unique_ptr<AudioReader> AudioReader::fromMemory(std::span<const std::uint8_t> bytes, std::string name)
{
    return std::unique_ptr<AudioReader>(new AudioReader(std::make_unique<Input>(bytes, std::move(name))));
}

std::unique_ptr<AudioReader> AudioReader::fromFile(const std::string& path)
{
    return std::unique_ptr<AudioReader>(new AudioReader(std::make_unique<Input>(path)));
}

// Tries the header alone first. When that fails or tells no length, the full open gives the
// answer, and its exception is the one the caller sees.
double AudioReader::check(const std::string& path)
{
    try {
        const AudioReader quick(std::make_unique<Input>(path, true));
        if (quick._duration > 0) {
            return quick._duration;
        }
    } catch (const MediaError&) {
        // Some containers tell their sound only from their packets: the full open decides.
    }
    return AudioReader(std::make_unique<Input>(path)).duration();
}

AudioReader::AudioReader(std::unique_ptr<Input> input) : _input(std::move(input))
{
    AVFormatContext* format = _input->context();
    const int stream = api().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) {
        _input->fail("Sound.decode()", "No sound", stream);
    }
    _decoder = std::make_unique<AudioDecoder>(*_input, stream);
    const AVStream* s = format->streams[stream];
    // The stream's own length comes first, in its own units; the container's is in microseconds,
    // so 2500000 is 2.5 s. With neither it stays 0.
    if (s->duration != AV_NOPTS_VALUE) {
        _duration = static_cast<double>(s->duration) * av_q2d(s->time_base);
    } else if (format->duration != AV_NOPTS_VALUE) {
        _duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    _packet = api().av_packet_alloc();
}

// `_decoder` refers to `*_input`; being declared after it, it is destroyed before it.
AudioReader::~AudioReader()
{
    api().av_packet_free(&_packet);
}

// Loops because a packet may belong to another stream, or give no samples yet, or only samples
// dropped after a seek. A failed read counts as the end, whatever its cause, and the decoder is
// then drained once. False means that nothing is left.
bool AudioReader::decodeMore()
{
    while (!_ended && _pending.empty()) {
        if (api().av_read_frame(_input->context(), _packet) < 0) {
            _decoder->decode(nullptr, _pending);
            _ended = true;
            break;
        }
        if (_packet->stream_index == _decoder->stream()) {
            _decoder->decode(_packet, _pending);
        }
        api().av_packet_unref(_packet);
    }
    return !_pending.empty();
}

// Returns fewer frames than asked only at the end. If 1000 are asked and 400 are pending, it
// copies 400, refills and goes on for the other 600.
std::size_t AudioReader::read(float* out, std::size_t frames)
{
    std::size_t written = 0;
    while (written < frames) {
        // `decodeMore()` fills only an empty buffer, so what has been read must be cleared first.
        if (_offset >= _pending.size()) {
            _pending.clear();
            _offset = 0;
            if (!decodeMore()) {
                break;
            }
        }
        const std::size_t n = std::min(frames - written, (_pending.size() - _offset) / 2);
        std::memcpy(out + written * 2, _pending.data() + _offset, n * 2 * sizeof(float));
        _offset += n * 2;
        written += n;
    }
    return written;
}

bool AudioReader::atEnd() const
{
    return (_ended || _decoder->countedOut()) && _offset >= _pending.size();
}

SoundSamples AudioReader::readAll()
{
    SoundSamples all;
    constexpr std::size_t kChunk = 16384;
    // Room for the length the file tells and a chunk more, so that the samples are not copied as
    // they grow; what is left over goes at the end. Grown by doubling, a sound held up to twice
    // its samples' bytes, which no figure of decoded sound counted.
    if (_duration > 0 && _duration < 3600) {
        all.reserve(static_cast<std::size_t>(_duration * kSampleRate) + kChunk);
    }
    std::vector<float> chunk(kChunk * 2);
    for (;;) {
        const std::size_t got = read(chunk.data(), kChunk);
        all.append(std::span(chunk).first(got * 2));
        // A short chunk marks the end. A sound of exactly whole chunks ends with a read of 0
        // frames.
        if (got < kChunk) {
            break;
        }
    }
    all.shrink();
    return all;
}

void AudioReader::seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    const AVStream* stream = _input->context()->streams[_decoder->stream()];
    // `ts` is also the upper limit of the seek, so the container lands at or before the target and
    // the decoder drops the difference.
    const auto ts = static_cast<std::int64_t>(seconds / av_q2d(stream->time_base));
    if (api().avformat_seek_file(_input->context(), _decoder->stream(), INT64_MIN, ts, ts, 0) < 0) {
        api().av_seek_frame(_input->context(), _decoder->stream(), 0, AVSEEK_FLAG_BACKWARD);  // From the start.
    }
    // The decoder gets the seconds and not `ts`, which was rounded down to the stream's units.
    _decoder->restart(seconds);
    _pending.clear();
    _offset = 0;
    _ended = false;
}

}  // namespace platform::ffmpeg
