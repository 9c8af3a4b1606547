#include "platform/ffmpeg/AudioReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {
namespace {

constexpr const char* kWhere = "Sound.decode()";

}  // namespace

std::unique_ptr<AudioReader> AudioReader::fromMemory(std::span<const std::uint8_t> bytes, std::string name)
{
    return std::unique_ptr<AudioReader>(new AudioReader(std::make_unique<Input>(bytes, std::move(name))));
}

std::unique_ptr<AudioReader> AudioReader::fromFile(const std::string& path)
{
    return std::unique_ptr<AudioReader>(new AudioReader(std::make_unique<Input>(path)));
}

AudioReader::AudioReader(std::unique_ptr<Input> input) : _input(std::move(input))
{
    AVFormatContext* format = _input->context();
    const AVCodec* decoder = nullptr;
    _stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (_stream < 0 || decoder == nullptr) {
        _input->fail(kWhere, "No sound", _stream < 0 ? _stream : 0);
    }
    const AVStream* stream = format->streams[_stream];
    _codec = avcodec_alloc_context3(decoder);
    int code = avcodec_parameters_to_context(_codec, stream->codecpar);
    if (code >= 0) {
        code = avcodec_open2(_codec, decoder, nullptr);
    }
    if (code < 0) {
        avcodec_free_context(&_codec);
        _input->fail(kWhere, "Cannot decode", code);
    }
    if (stream->duration != AV_NOPTS_VALUE) {
        _duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    } else if (format->duration != AV_NOPTS_VALUE) {
        _duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    _packet = av_packet_alloc();
    _frame = av_frame_alloc();
    resetResampler();
}

AudioReader::~AudioReader()
{
    swr_free(&_swr);
    av_frame_free(&_frame);
    av_packet_free(&_packet);
    avcodec_free_context(&_codec);
}

void AudioReader::resetResampler()
{
    swr_free(&_swr);
    AVChannelLayout in{};
    if (_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || _codec->ch_layout.nb_channels == 0) {
        av_channel_layout_default(&in, std::max(1, _codec->ch_layout.nb_channels));
    } else {
        av_channel_layout_copy(&in, &_codec->ch_layout);
    }
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    const int code = swr_alloc_set_opts2(&_swr, &out, AV_SAMPLE_FMT_FLT, kSampleRate, &in, _codec->sample_fmt,
                                         _codec->sample_rate, 0, nullptr);
    if (code >= 0 && in.nb_channels == 1) {
        // A mono sound is heard at its own level in both ears, not panned down by 3 dB.
        const double both[] = {1.0, 1.0};
        swr_set_matrix(_swr, both, 1);
    }
    av_channel_layout_uninit(&in);
    if (code < 0 || swr_init(_swr) < 0) {
        _input->fail(kWhere, "Cannot resample", code);
    }
}

void AudioReader::append(const AVFrame* frame)
{
    const int capacity = swr_get_out_samples(_swr, frame != nullptr ? frame->nb_samples : 0);
    if (capacity <= 0) {
        return;
    }
    const std::size_t start = _pending.size();
    _pending.resize(start + static_cast<std::size_t>(capacity) * 2);
    auto* out = reinterpret_cast<std::uint8_t*>(_pending.data() + start);
    const int got = swr_convert(_swr, &out, capacity,
                                frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                                frame != nullptr ? frame->nb_samples : 0);
    _pending.resize(start + static_cast<std::size_t>(std::max(got, 0)) * 2);
    if (_skipTo >= 0 && frame != nullptr) {
        // The first frame after a seek starts at or before the target: drop what comes before it.
        const AVStream* stream = _input->context()->streams[_stream];
        const std::int64_t pts = frame->best_effort_timestamp;
        const double at = pts == AV_NOPTS_VALUE ? _skipTo : static_cast<double>(pts) * av_q2d(stream->time_base);
        _drop = static_cast<std::size_t>(std::max(0.0, std::round((_skipTo - at) * kSampleRate)));
        _skipTo = -1;
    }
    const std::size_t dropped = std::min(_drop, (_pending.size() - start) / 2);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(start),
                   _pending.begin() + static_cast<std::ptrdiff_t>(start + dropped * 2));
    _drop -= dropped;
}

bool AudioReader::decodeMore()
{
    while (!_ended) {
        const int received = avcodec_receive_frame(_codec, _frame);
        if (received == 0) {
            append(_frame);
            av_frame_unref(_frame);
            return true;
        }
        if (received == AVERROR_EOF) {
            append(nullptr);  // What the resampler still holds.
            _ended = true;
            return true;
        }
        if (received != AVERROR(EAGAIN)) {
            _input->fail(kWhere, "Bad sound data", received);
        }
        if (_draining) {
            _ended = true;
            return true;
        }
        const int read = av_read_frame(_input->context(), _packet);
        if (read < 0) {
            avcodec_send_packet(_codec, nullptr);
            _draining = true;
            continue;
        }
        if (_packet->stream_index == _stream) {
            const int sent = avcodec_send_packet(_codec, _packet);
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(_packet);
                _input->fail(kWhere, "Bad sound data", sent);
            }
        }
        av_packet_unref(_packet);
    }
    return false;
}

std::size_t AudioReader::read(float* out, std::size_t frames)
{
    std::size_t written = 0;
    while (written < frames) {
        if (_offset >= _pending.size()) {
            _pending.clear();
            _offset = 0;
            if (!decodeMore()) {
                break;
            }
            continue;
        }
        const std::size_t n = std::min(frames - written, (_pending.size() - _offset) / 2);
        std::memcpy(out + written * 2, _pending.data() + _offset, n * 2 * sizeof(float));
        _offset += n * 2;
        written += n;
    }
    return written;
}

std::vector<float> AudioReader::readAll()
{
    std::vector<float> all;
    constexpr std::size_t kChunk = 16384;
    for (;;) {
        const std::size_t start = all.size();
        all.resize(start + kChunk * 2);
        const std::size_t got = read(all.data() + start, kChunk);
        all.resize(start + got * 2);
        if (got < kChunk) {
            break;
        }
    }
    return all;
}

void AudioReader::seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    const AVStream* stream = _input->context()->streams[_stream];
    const auto ts = static_cast<std::int64_t>(seconds / av_q2d(stream->time_base));
    const int code = avformat_seek_file(_input->context(), _stream, INT64_MIN, ts, ts, 0);
    if (code < 0) {
        av_seek_frame(_input->context(), _stream, 0, AVSEEK_FLAG_BACKWARD);  // Decode from the start.
    }
    avcodec_flush_buffers(_codec);
    resetResampler();
    _pending.clear();
    _offset = 0;
    _draining = false;
    _ended = false;
    _skipTo = seconds;
    _drop = 0;
}

}  // namespace platform::ffmpeg
