/*
 * Turns the compressed packets of one stream into interleaved stereo floats. Each packet goes to
 * the codec, every frame that comes out passes through the resampler onto the caller's vector, and
 * the new part of that vector is then trimmed: at its front after a seek, at its back where the
 * stream's length is counted. The trimming works on output frames, so its counters depend on how
 * many were kept before. A seek of the container has to be followed by `restart()`, or old samples
 * and old counters would leak into the new position.
 */
#include "platform/ffmpeg/AudioDecoder.h"

#include <algorithm>
#include <cmath>

#include "platform/Sound.h"
#include "platform/ffmpeg/Api.h"
#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {
namespace {

constexpr const char* kWhere = "Sound.decode()";

// A Vorbis stream that starts at 0 holds exactly as many samples as its container counts (the last
// page's granule position): it has no delay of its encoder to skip at its start.
bool countedToTheSample(const AVStream& stream)
{
    // A stream that gives no start time is taken to start at 0.
    return stream.codecpar->codec_id == AV_CODEC_ID_VORBIS && stream.duration != AV_NOPTS_VALUE &&
           stream.duration > 0 && (stream.start_time == AV_NOPTS_VALUE || stream.start_time == 0);
}

}  // namespace

AudioDecoder::AudioDecoder(const Input& input, int stream)
    : _input(input), _avStream(input.context()->streams[stream]), _stream(stream)
{
    const AVCodec* decoder = api().avcodec_find_decoder(_avStream->codecpar->codec_id);
    if (decoder == nullptr) {
        _input.fail(kWhere, "No decoder");
    }
    _codec = api().avcodec_alloc_context3(decoder);
    int code = api().avcodec_parameters_to_context(_codec, _avStream->codecpar);
    if (code >= 0 && countedToTheSample(*_avStream)) {
        // The decoder's own trimming of the last packet misses the stream's end by up to half a short
        // block either way, and a sound that loops then steps at its join: the whole packet is kept and
        // cut here at the count.
        _codec->flags2 |= AV_CODEC_FLAG2_SKIP_MANUAL;
        // From the stream's own units to output frames: 441000 units of 1/44100 s are 10 s, which
        // at an output rate of 48000 would be 480000 frames.
        _end = static_cast<std::size_t>(
            std::llround(static_cast<double>(_avStream->duration) * av_q2d(_avStream->time_base) * kSampleRate));
    }
    if (code >= 0) {
        code = api().avcodec_open2(_codec, decoder, nullptr);
    }
    _frame = api().av_frame_alloc();
    // The destructor does not run when a constructor throws, so the frame and the codec are freed
    // by hand here.
    if (code < 0) {
        api().av_frame_free(&_frame);
        api().avcodec_free_context(&_codec);
        _input.fail(kWhere, "Cannot decode", code);
    }
    try {
        resetResampler();
    } catch (...) {
        api().av_frame_free(&_frame);
        api().avcodec_free_context(&_codec);
        throw;
    }
}

AudioDecoder::~AudioDecoder()
{
    api().swr_free(&_swr);
    api().av_frame_free(&_frame);
    api().avcodec_free_context(&_codec);
}

void AudioDecoder::resetResampler()
{
    // Freeing first also throws away the samples that the old resampler held from before a seek,
    // and leaves `_swr` null so that a new one is allocated.
    api().swr_free(&_swr);
    AVChannelLayout in{};
    // A stream may tell how many channels it has but not which they are: the usual layout for that
    // number is assumed, with at least one channel.
    if (_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || _codec->ch_layout.nb_channels == 0) {
        api().av_channel_layout_default(&in, std::max(1, _codec->ch_layout.nb_channels));
    } else {
        api().av_channel_layout_copy(&in, &_codec->ch_layout);
    }
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    int code = api().swr_alloc_set_opts2(&_swr, &out, AV_SAMPLE_FMT_FLT, kSampleRate, &in, _codec->sample_fmt,
                                         _codec->sample_rate, 0, nullptr);
    // The matrix has a row for each output and a column for each input, here two rows of one. It
    // has to be set between the allocation and `swr_init`, which would otherwise build its own.
    if (code >= 0 && in.nb_channels == 1) {
        // A mono sound is heard at its own level in both ears, not panned down by 3 dB.
        const double both[] = {1.0, 1.0};
        api().swr_set_matrix(_swr, both, 1);
    }
    api().av_channel_layout_uninit(&in);
    if (code >= 0) {
        code = api().swr_init(_swr);
    }
    if (code < 0) {
        _input.fail(kWhere, "Cannot resample", code);
    }
}

// Resamples `frame` onto the end of `out`, or with no frame drains the resampler, then trims only
// what this call added.
void AudioDecoder::append(const AVFrame* frame, std::vector<float>& out)
{
    const int samples = frame != nullptr ? frame->nb_samples : 0;
    // An upper bound in frames, two floats each: the vector grows to it, and shrinks below to what
    // really came out. A failed conversion counts as nothing.
    const int capacity = api().swr_get_out_samples(_swr, samples);
    if (capacity <= 0) {
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(capacity) * 2);
    auto* to = reinterpret_cast<std::uint8_t*>(out.data() + start);
    const auto** from = frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    const int got = api().swr_convert(_swr, &to, capacity, from, samples);
    out.resize(start + static_cast<std::size_t>(std::max(got, 0)) * 2);
    // The first frame after a seek shows where the container landed. With a target of 2.0 s, a
    // frame at 1.99 s and a rate of 48000, 480 frames are to drop. A frame past the target, or
    // without a timestamp, drops none.
    if (_skipTo >= 0 && frame != nullptr) {
        const std::int64_t pts = frame->best_effort_timestamp;
        const double at = pts == AV_NOPTS_VALUE ? _skipTo : static_cast<double>(pts) * av_q2d(_avStream->time_base);
        _drop = static_cast<std::size_t>(std::max(0.0, std::round((_skipTo - at) * kSampleRate)));
        _skipTo = -1;
    }
    // The drop may be longer than one frame's output, and the rest is carried over: of 1500 to
    // drop, an output of 1024 leaves 476 for the next call.
    const std::size_t dropped = std::min(_drop, (out.size() - start) / 2);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(start),
              out.begin() + static_cast<std::ptrdiff_t>(start + dropped * 2));
    _drop -= dropped;
    // Cuts at the counted end: with `_end` 1000, `_at` 900 and 256 new frames, 100 are kept. From
    // then on everything is cut to nothing.
    if (_end > 0) {
        const std::size_t kept = std::min((out.size() - start) / 2, _end > _at ? _end - _at : 0);
        out.resize(start + kept * 2);
        _at += kept;
    }
}

void AudioDecoder::decode(const AVPacket* packet, std::vector<float>& out)
{
    // A damaged packet is passed over, so that one bad spot does not stop the sound. The loop
    // below empties the codec at each call, which leaves it ready to take the next packet.
    const int sent = api().avcodec_send_packet(_codec, packet);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF) {
        _input.fail(kWhere, "Bad sound data", sent);
    }
    // One packet may give no frame or several. After a null packet the codec gives up its delayed
    // frames and then reports the end.
    for (;;) {
        const int received = api().avcodec_receive_frame(_codec, _frame);
        if (received == AVERROR(EAGAIN)) {
            return;
        }
        if (received == AVERROR_EOF) {
            append(nullptr, out);  // What the resampler still holds.
            return;
        }
        if (received < 0) {
            _input.fail(kWhere, "Bad sound data", received);
        }
        append(_frame, out);
        api().av_frame_unref(_frame);
    }
}

void AudioDecoder::restart(double seconds)
{
    // Flushing also lets a codec that has reached its end take packets again.
    api().avcodec_flush_buffers(_codec);
    resetResampler();
    // 0 is a real target, which is why -1 stands for none. `_at` starts at the target because
    // frames dropped before it are never counted.
    _skipTo = std::max(0.0, seconds);
    _drop = 0;
    _at = static_cast<std::size_t>(std::llround(_skipTo * kSampleRate));
}

}  // namespace platform::ffmpeg
