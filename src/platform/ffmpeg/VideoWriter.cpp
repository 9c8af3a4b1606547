/*
 * Turns RGBA pictures and mono float samples into an MP4 held in memory, using FFmpeg's encoders
 * and muxer. The constructor sets up the encoders, the memory output and the file header, in that
 * order. After that, pictures are scaled to YUV and samples are gathered into encoder frames, and
 * both go through `encode`, which passes packets to the one muxer. The muxer writes through
 * callbacks that fill `_output`. `finish` drains the encoders, closes the file and moves the bytes
 * out, after which the writing calls return at once.
 */
#include "platform/ffmpeg/VideoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/Sound.h"
#include "platform/ffmpeg/Api.h"
#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {
namespace {

constexpr const char* kWhere = "VideoWriter.open()";
constexpr AVRational kTimeBase{1, 1000};  // Milliseconds: pictures come when the camera gives them.
constexpr int kIoBuffer = 64 * 1024;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t*;
#else
using WrittenBytes = std::uint8_t*;
#endif

}  // namespace

// Sizes are rounded down to even numbers (641 becomes 640), as 4:2:0 chroma has half the width and
// height. A destructor does not run for an object whose constructor throws, so the catch block
// frees whatever was already made.
VideoWriter::VideoWriter(std::string name, int width, int height, int fps, int soundRate)
    : _name(std::move(name)), _width(width & ~1), _height(height & ~1)
{
    quietLibrary();
    const std::string& path = _name;
    try {
        if (api().avformat_alloc_output_context2(&_format, nullptr, "mp4", nullptr) < 0 || _format == nullptr) {
            throw MediaError(kWhere, "No MP4 writer", path);
        }
        const AVCodec* encoder = api().avcodec_find_encoder_by_name("libx264");
        if (encoder == nullptr) {
            encoder = api().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        }
        if (encoder == nullptr) {
            throw MediaError(kWhere, "No video encoder", path);
        }
        _stream = api().avformat_new_stream(_format, nullptr);
        _codec = api().avcodec_alloc_context3(encoder);
        _codec->width = _width;
        _codec->height = _height;
        _codec->pix_fmt = AV_PIX_FMT_YUV420P;
        _codec->time_base = kTimeBase;
        _codec->framerate = {fps > 0 ? fps : 20, 1};
        // A key frame at least every two seconds at the nominal rate: 40 pictures when `fps` is 0
        // and 20 stands in. Real timing comes from each picture's time, not from this rate.
        _codec->gop_size = 2 * (fps > 0 ? fps : 20);
        _codec->bit_rate = 1500000;
        // MP4 keeps the codec's parameters in the file header, so the encoder must put them in its
        // extradata before `avcodec_parameters_from_context` copies them.
        if ((_format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            _codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (std::string(encoder->name) == "libx264") {
            api().av_opt_set(_codec->priv_data, "preset", "veryfast", 0);
            api().av_opt_set(_codec->priv_data, "tune", "zerolatency", 0);
        }
        if (api().avcodec_open2(_codec, encoder, nullptr) < 0 ||
            api().avcodec_parameters_from_context(_stream->codecpar, _codec) < 0) {
            throw MediaError(kWhere, "Cannot start the encoder", path);
        }
        _stream->time_base = kTimeBase;
        // The sound stream must exist before `avformat_write_header`, which fixes the set of
        // tracks.
        if (soundRate > 0) {
            openSound(soundRate);
        }
        auto write = [](void* opaque, WrittenBytes data, int size) -> int {
            auto* out = static_cast<Output*>(opaque);
            // Writes overwrite in place and grow the vector only past its end: with 1000 bytes
            // held, 50 written at 990 make it 1040, while 50 written at 100 leave its size alone.
            const auto end = static_cast<std::size_t>(out->pos) + static_cast<std::size_t>(size);
            if (end > out->bytes.size()) {
                out->bytes.resize(end);
            }
            std::memcpy(out->bytes.data() + out->pos, data, static_cast<std::size_t>(size));
            out->pos += size;
            return size;
        };
        auto seek = [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
            auto* out = static_cast<Output*>(opaque);
            const auto size = static_cast<std::int64_t>(out->bytes.size());
            // A query for the size, which must not move the position.
            if ((whence & AVSEEK_SIZE) != 0) {
                return size;
            }
            std::int64_t to = offset;
            switch (whence & ~AVSEEK_FORCE) {
                case SEEK_CUR:
                    to += out->pos;
                    break;
                case SEEK_END:
                    to += size;
                    break;
                default:
                    break;
            }
            if (to < 0) {
                return -1;
            }
            // This may lie past the end; the next write then grows the vector, which fills the gap
            // with zeros.
            out->pos = to;
            return to;
        };
        auto* buffer = static_cast<unsigned char*>(api().av_malloc(kIoBuffer));
        if (buffer == nullptr) {
            throw MediaError(kWhere, "Out of memory", path);
        }
        // The context takes over the buffer and may replace it with another, so `release` frees
        // `_io->buffer` and not this pointer. The callbacks keep the address of `_output`, which
        // must stay put while the muxer writes.
        _io = api().avio_alloc_context(buffer, kIoBuffer, 1, &_output, nullptr, write, seek);
        if (_io == nullptr) {
            api().av_freep(&buffer);
            throw MediaError(kWhere, "Out of memory", path);
        }
        _format->pb = _io;
        _format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (api().avformat_write_header(_format, nullptr) < 0) {
            throw MediaError(kWhere, "Cannot write", path);
        }
        _frame = api().av_frame_alloc();
        _frame->format = AV_PIX_FMT_YUV420P;
        _frame->width = _width;
        _frame->height = _height;
        if (api().av_frame_get_buffer(_frame, 0) < 0) {
            throw MediaError(kWhere, "Out of memory", path);
        }
        _packet = api().av_packet_alloc();
    } catch (...) {
        release();
        throw;
    }
}

void VideoWriter::openSound(int rate)
{
    const AVCodec* encoder = api().avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (encoder == nullptr) {
        throw MediaError(kWhere, "No sound encoder", _name);
    }
    _soundStream = api().avformat_new_stream(_format, nullptr);
    _sound = api().avcodec_alloc_context3(encoder);
    _sound->sample_fmt = AV_SAMPLE_FMT_FLTP;  // With one channel, the microphone's own layout.
    _sound->sample_rate = rate;
    api().av_channel_layout_default(&_sound->ch_layout, 1);
    _sound->bit_rate = 96000;
    _sound->time_base = {1, rate};
    if ((_format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        _sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (api().avcodec_open2(_sound, encoder, nullptr) < 0 ||
        api().avcodec_parameters_from_context(_soundStream->codecpar, _sound) < 0) {
        throw MediaError(kWhere, "Cannot start the sound encoder", _name);
    }
    _soundStream->time_base = _sound->time_base;
    _soundFrame = api().av_frame_alloc();
    _soundFrame->format = AV_SAMPLE_FMT_FLTP;
    _soundFrame->sample_rate = rate;
    // An encoder that takes frames of any length reports 0, and then 1024 samples are gathered at
    // a time.
    _soundFrame->nb_samples = _sound->frame_size > 0 ? _sound->frame_size : 1024;
    if (api().av_channel_layout_copy(&_soundFrame->ch_layout, &_sound->ch_layout) < 0 ||
        api().av_frame_get_buffer(_soundFrame, 0) < 0) {
        throw MediaError(kWhere, "Out of memory", _name);
    }
}

VideoWriter::~VideoWriter()
{
    release();
}

// Runs after a failed constructor, from `finish` and again from the destructor, so each pointer
// freed here ends up null.
void VideoWriter::release() noexcept
{
    api().sws_freeContext(_sws);
    _sws = nullptr;
    api().av_packet_free(&_packet);
    api().av_frame_free(&_frame);
    api().av_frame_free(&_soundFrame);
    api().avcodec_free_context(&_codec);
    api().avcodec_free_context(&_sound);
    if (_format != nullptr) {
        _format->pb = nullptr;  // Our own: freed below.
        // This frees the streams as well: `_stream` and `_soundStream` dangle afterwards and must
        // not be used.
        api().avformat_free_context(_format);
        _format = nullptr;
    }
    if (_io != nullptr) {
        api().av_freep(&_io->buffer);
        api().avio_context_free(&_io);
    }
}

void VideoWriter::write(const Pixels& picture, double seconds)
{
    if (_finished || _codec == nullptr || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const auto pts = static_cast<std::int64_t>(std::llround(seconds * 1000));
    // Times must rise by at least a millisecond: 0.0401 s and 0.0404 s both round to 40, so the
    // second picture is dropped. Starting `_lastPts` at -1 lets a picture at 0 through.
    if (pts <= _lastPts) {
        return;
    }
    // The scaler is kept while the picture size stays the same and remade when it changes, so
    // sizes may differ between calls. The picture is stretched to fill the output, whatever its
    // proportions.
    _sws = api().sws_getCachedContext(_sws, picture.width, picture.height, AV_PIX_FMT_RGBA, _width, _height,
                                      AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    if (_sws == nullptr || api().av_frame_make_writable(_frame) < 0) {
        return;
    }
    const std::uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {picture.width * 4};
    api().sws_scale(_sws, planes, strides, 0, picture.height, _frame->data, _frame->linesize);
    _frame->pts = pts;
    _lastPts = pts;
    encode(_codec, _stream, _frame);
    ++_frames;
}

void VideoWriter::writeSound(std::span<const float> samples)
{
    if (_finished || _sound == nullptr) {
        return;
    }
    while (!samples.empty()) {
        // Needed only when a frame is begun, as a partly filled one has not been sent to the
        // encoder yet.
        if (_soundFill == 0 && api().av_frame_make_writable(_soundFrame) < 0) {
            return;
        }
        auto* into = reinterpret_cast<float*>(_soundFrame->data[0]);
        // Takes what still fits: with 1000 of 1024 filled, 100 new samples give 24 to this frame,
        // which is encoded, and 76 to the next.
        const auto n = std::min(samples.size(), static_cast<std::size_t>(_soundFrame->nb_samples - _soundFill));
        std::copy_n(samples.begin(), n, into + _soundFill);
        _soundFill += static_cast<int>(n);
        samples = samples.subspan(n);
        if (_soundFill == _soundFrame->nb_samples) {
            encodeSound(false);
        }
    }
}

void VideoWriter::encodeSound(bool last)
{
    const int full = _soundFrame->nb_samples;
    if (_soundFill > 0) {
        _soundFrame->nb_samples = _soundFill;  // Only the last frame may be short.
        // The time base is one sample, so the count of samples already encoded is the time: after
        // two frames of 1024 the third starts at 2048.
        _soundFrame->pts = _soundPts;
        encode(_sound, _soundStream, _soundFrame);
        _soundPts += _soundFill;
        _soundFill = 0;
        // `writeSound` reads the frame's capacity from this field, so it is restored.
        _soundFrame->nb_samples = full;
    }
    if (last) {
        // A null frame tells the encoder to give up the packets it still holds.
        encode(_sound, _soundStream, nullptr);
    }
}

// One frame may yield no packet or several, so packets are drawn until the encoder has none ready.
// A frame the encoder refuses is dropped without an error.
void VideoWriter::encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
{
    if (api().avcodec_send_frame(codec, frame) < 0) {
        return;
    }
    while (api().avcodec_receive_packet(codec, _packet) == 0) {
        // Writing the header may have changed the stream's time base: 40 in milliseconds becomes
        // 640 if the muxer chose 1/16000.
        api().av_packet_rescale_ts(_packet, codec->time_base, stream->time_base);
        _packet->stream_index = stream->index;
        // The muxer holds packets back to order the two tracks by time; it takes the packet's data
        // and leaves `_packet` blank for the next round.
        api().av_interleaved_write_frame(_format, _packet);
    }
}

std::vector<std::uint8_t> VideoWriter::finish()
{
    if (_finished || _codec == nullptr) {
        return {};
    }
    // The order matters: both encoders are drained before the trailer, which writes out the held
    // packets and completes the index, and the flush then moves the last buffered bytes into
    // `_output` before `release` frees the buffer.
    encode(_codec, _stream, nullptr);
    if (_sound != nullptr) {
        encodeSound(true);
    }
    api().av_write_trailer(_format);
    api().avio_flush(_io);
    release();
    _finished = true;
    return std::exchange(_output.bytes, {});
}

}  // namespace platform::ffmpeg
