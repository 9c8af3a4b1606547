// Ogg Vorbis writing and sound decoding through FFmpeg's libraries.

#include <memory>
#include <string>

#include "Media.h"
#include "Sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace content::media {

namespace {

// Turns a Sound held in memory into an Ogg Vorbis file, and decodes a sound file into interleaved
// float samples at the rate and channel count the caller picks. Writing cuts the samples into
// encoder frames, and drain moves the packets that come out on to the muxer. Reading passes
// packets through the decoder and then a resampler, whose output grows the result. Library
// contexts sit in small owners whose destructors free them, also when check throws MediaError on a
// failed call.
std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own chatter (warnings about priming samples) is not ours to show.
struct QuietLog {
    QuietLog() { av_log_set_level(AV_LOG_ERROR); }
};
// Built during static initialisation. The level it sets is global to the library, so it holds for
// other FFmpeg code in the same program too; errors are still logged.
const QuietLog quietLog;

// FFmpeg's calls report failure as a negative number, so zero and positive results pass. That lets
// the same test serve av_find_best_stream, whose good result is a stream index such as 0 or 1.
void check(int code, const char* what)
{
    if (code < 0) {
        throw MediaError(std::string("Sound: ") + what + " - " + avError(code));
    }
}

struct FormatInput {
    AVFormatContext* ctx = nullptr;
    ~FormatInput() { avformat_close_input(&ctx); }
};
struct FormatOutput {
    AVFormatContext* ctx = nullptr;
    ~FormatOutput()
    {
        if (ctx != nullptr) {
            // The file has to be closed while the context still exists, since pb is reached
            // through it and avformat_free_context does not close it.
            if (ctx->pb != nullptr) {
                avio_closep(&ctx->pb);
            }
            avformat_free_context(ctx);
        }
    }
};
struct CodecContext {
    AVCodecContext* ctx = nullptr;
    ~CodecContext() { avcodec_free_context(&ctx); }
};
struct Frame {
    AVFrame* frame = av_frame_alloc();
    ~Frame() { av_frame_free(&frame); }
};
struct Packet {
    AVPacket* packet = av_packet_alloc();
    ~Packet() { av_packet_free(&packet); }
};
struct Resampler {
    SwrContext* ctx = nullptr;
    ~Resampler() { swr_free(&ctx); }
};

// Feeds one frame to the encoder and writes the packets that are ready. An encoder may hold
// samples back, so one frame can yield no packet or several: EAGAIN means it wants more input, EOF
// that a flush has emptied it. A null frame starts that flush, and no frame may follow it.
void drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame)
{
    Packet packet;
    check(avcodec_send_frame(codec, frame), "encoding");
    for (;;) {
        int got = avcodec_receive_packet(codec, packet.packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
            return;
        }
        check(got, "encoding");
        // The muxer may have chosen another time unit for the stream when the header was written,
        // so times are converted from the encoder's unit for each packet.
        av_packet_rescale_ts(packet.packet, codec->time_base, stream->time_base);
        packet.packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, which is why the loop can
        // reuse it without an unref.
        check(av_interleaved_write_frame(format, packet.packet), "writing");
    }
}

}  // namespace

void writeOgg(const Sound& sound, const std::filesystem::path& file)
{
    FormatOutput out;
    check(avformat_alloc_output_context2(&out.ctx, nullptr, "ogg", file.c_str()), "opening the output");
    // With the encoder's own flag below, this asks for output free of random or version-dependent
    // data, so that equal sounds can give equal files.
    out.ctx->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* vorbis = avcodec_find_encoder_by_name("libvorbis");
    if (vorbis == nullptr) {
        throw MediaError("Sound: no Vorbis encoder");
    }
    AVStream* stream = avformat_new_stream(out.ctx, nullptr);
    CodecContext enc;
    enc.ctx = avcodec_alloc_context3(vorbis);
    enc.ctx->sample_rate = sound.rate;
    av_channel_layout_default(&enc.ctx->ch_layout, sound.channels);
    enc.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // One tick is one sample per channel, so a frame's pts is simply the index of its first
    // sample.
    enc.ctx->time_base = AVRational{1, sound.rate};
    enc.ctx->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // Quality 5 in FFmpeg's lambda units. It is heeded because AV_CODEC_FLAG_QSCALE is set, and
    // makes quality, not a bit rate, the target.
    enc.ctx->global_quality = 5 * FF_QP2LAMBDA;
    check(avcodec_open2(enc.ctx, vorbis, nullptr), "opening the encoder");
    // Must follow avcodec_open2: opening fills in the codec headers that the muxer needs when it
    // writes the file's own.
    check(avcodec_parameters_from_context(stream->codecpar, enc.ctx), "stream parameters");
    stream->time_base = enc.ctx->time_base;
    check(avio_open(&out.ctx->pb, file.c_str(), AVIO_FLAG_WRITE), "creating the file");
    check(avformat_write_header(out.ctx, nullptr), "writing the header");

    int frameSize = enc.ctx->frame_size > 0 ? enc.ctx->frame_size : 1024;
    Frame frame;
    std::size_t frames = sound.frames();
    auto channels = static_cast<std::size_t>(sound.channels);
    // The last frame may be shorter. With 2500 samples per channel and a frame size of 1024, the
    // frames hold 1024, 1024 and 452 and start at pts 0, 1024 and 2048.
    for (std::size_t at = 0; at < frames; at += static_cast<std::size_t>(frameSize)) {
        std::size_t n = std::min(frames - at, static_cast<std::size_t>(frameSize));
        // The encoder may still refer to the previous buffer, so each round lets go of it and gets
        // a new one. The unref also clears the fields, and av_frame_get_buffer needs count, format
        // and layout set again first.
        av_frame_unref(frame.frame);
        frame.frame->nb_samples = static_cast<int>(n);
        frame.frame->format = enc.ctx->sample_fmt;
        frame.frame->sample_rate = sound.rate;
        check(av_channel_layout_copy(&frame.frame->ch_layout, &enc.ctx->ch_layout), "layout");
        check(av_frame_get_buffer(frame.frame, 0), "frame");
        for (std::size_t c = 0; c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(frame.frame->data[c]);
            for (std::size_t i = 0; i < n; ++i) {
                // Sound keeps the channels interleaved, the encoder wants one plane for each. In
                // stereo, at 1024, i 0 and c 1 read sample 2049.
                plane[i] = sound.samples[(at + i) * channels + c];
            }
        }
        frame.frame->pts = static_cast<int64_t>(at);
        drain(enc.ctx, out.ctx, stream, frame.frame);
    }
    // Without this flush the samples the encoder still holds would be missing from the end; the
    // trailer has to come after those last packets.
    drain(enc.ctx, out.ctx, stream, nullptr);
    check(av_write_trailer(out.ctx), "writing the trailer");
}

Sound readSound(const std::filesystem::path& file, int rate, int channels)
{
    FormatInput in;
    check(avformat_open_input(&in.ctx, file.c_str(), nullptr, nullptr), ("opening " + file.string()).c_str());
    check(avformat_find_stream_info(in.ctx, nullptr), "reading the stream");
    const AVCodec* codec = nullptr;
    int index = av_find_best_stream(in.ctx, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    check(index, ("no sound in " + file.string()).c_str());
    CodecContext dec;
    dec.ctx = avcodec_alloc_context3(codec);
    const AVStream* stream = in.ctx->streams[index];
    check(avcodec_parameters_to_context(dec.ctx, stream->codecpar), "decoder parameters");
    // A Vorbis stream from 0 holds as many samples as its last granule counts; the decoder's own trim of
    // its last packet misses that by up to half a short block either way, so the whole packet is kept and
    // cut at the count below, as the program does.
    const bool counted = stream->codecpar->codec_id == AV_CODEC_ID_VORBIS && stream->duration != AV_NOPTS_VALUE &&
                         stream->duration > 0 && (stream->start_time == AV_NOPTS_VALUE || stream->start_time == 0);
    if (counted) {
        dec.ctx->flags2 |= AV_CODEC_FLAG2_SKIP_MANUAL;
    }
    check(avcodec_open2(dec.ctx, codec, nullptr), "opening the decoder");

    Resampler swr;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    check(swr_alloc_set_opts2(&swr.ctx, &layout, AV_SAMPLE_FMT_FLT, rate, &dec.ctx->ch_layout, dec.ctx->sample_fmt,
                              dec.ctx->sample_rate, 0, nullptr),
          "resampler");
    check(swr_init(swr.ctx), "resampler");

    Sound sound{.rate = rate, .channels = channels, .samples = {}};
    Packet packet;
    Frame frame;
    auto take = [&](AVFrame* f) {
        int room = swr_get_out_samples(swr.ctx, f != nullptr ? f->nb_samples : 0);
        if (room <= 0) {
            return;
        }
        std::size_t at = sound.samples.size();
        // Grows by the most the resampler could give, then shrinks to what it gave. In stereo,
        // room for 1200 frames adds 2400 floats, and 1180 received leave 2360 of them.
        sound.samples.resize(at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
        auto* dst = reinterpret_cast<uint8_t*>(sound.samples.data() + at);
        int got =
            swr_convert(swr.ctx, &dst, room, f != nullptr ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                        f != nullptr ? f->nb_samples : 0);
        check(got, "resampling");
        sound.samples.resize(at + static_cast<std::size_t>(got) * static_cast<std::size_t>(channels));
    };
    auto receive = [&] {
        for (;;) {
            int got = avcodec_receive_frame(dec.ctx, frame.frame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return;
            }
            check(got, "decoding");
            take(frame.frame);
        }
    };
    while (av_read_frame(in.ctx, packet.packet) >= 0) {
        if (packet.packet->stream_index == index) {
            check(avcodec_send_packet(dec.ctx, packet.packet), "decoding");
            receive();
        }
        // av_read_frame hands out a new reference each time, so packets of other streams have to
        // be released here as well.
        av_packet_unref(packet.packet);
    }
    // The ends are emptied in order: the null packet makes the decoder give up its last frames,
    // receive passes them to the resampler, and only then does take(nullptr) fetch what the
    // resampler holds back.
    check(avcodec_send_packet(dec.ctx, nullptr), "decoding");
    receive();
    take(nullptr);
    if (counted) {
        // The stream's duration in its own ticks becomes a count at the output rate: 44100 ticks
        // of 1/44100 s at rate 48000 keep 48000 frames. The min means a shorter decode is not
        // padded.
        const auto frames = static_cast<std::size_t>(
            std::llround(static_cast<double>(stream->duration) * av_q2d(stream->time_base) * rate));
        sound.samples.resize(std::min(sound.samples.size(), frames * static_cast<std::size_t>(channels)));
    }
    return sound;
}

// Opens the file once just to learn its sample rate, then has readSound decode it in mono at that
// rate, so no rate conversion bends the count. The first handle is closed before the second opens;
// closing nulls ctx, so the destructor finds nothing left to free.
double measureDuration(const std::filesystem::path& file)
{
    // Decoded at the file's own pace: the count of samples is the true length.
    FormatInput in;
    check(avformat_open_input(&in.ctx, file.c_str(), nullptr, nullptr), ("opening " + file.string()).c_str());
    check(avformat_find_stream_info(in.ctx, nullptr), "reading the stream");
    int index = av_find_best_stream(in.ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    check(index, ("no sound in " + file.string()).c_str());
    int rate = in.ctx->streams[index]->codecpar->sample_rate;
    avformat_close_input(&in.ctx);
    Sound s = readSound(file, rate, 1);
    return s.seconds();
}

}  // namespace content::media
