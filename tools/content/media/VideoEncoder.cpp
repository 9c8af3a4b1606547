#include "VideoEncoder.h"

#include <algorithm>
#include <string>

#include "Media.h"
#include "PictureToYuv.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace content::media {

namespace {

void check(int code, const char* what)
{
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw MediaError(std::string("Video: ") + what + " - " + text);
    }
}

}  // namespace

struct VideoEncoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    std::unique_ptr<PictureToYuv> converter;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
    // The last picture packet, written when the next one comes: the file's length ends with the
    // last packet's duration, which only the end of the film gives (see `finish`).
    AVPacket* heldPacket = nullptr;
    int64_t reorderDelay = 0;  // frames the first packet is decoded ahead of its showing
    Sound sound;
    std::size_t soundDone = 0;  // frames of sound already encoded
    int fps = 25;
    int64_t frames = 0;
    bool held = false;  // the last picture repeated the one before and is not stored yet
    bool finished = false;

    ~State()
    {
        av_frame_free(&picture);
        av_frame_free(&samples);
        av_packet_free(&packet);
        av_packet_free(&heldPacket);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    void drain(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
    {
        check(avcodec_send_frame(codec, frame), "encoding");
        for (;;) {
            int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return;
            }
            check(got, "encoding");
            if (codec != video) {
                write(packet, codec, stream);
                continue;
            }
            if (packet->pts == 0) {
                reorderDelay = packet->pts - packet->dts;
            }
            if (heldPacket->data != nullptr) {
                write(heldPacket, codec, stream);
            }
            av_packet_move_ref(heldPacket, packet);
        }
    }

    void write(AVPacket* p, AVCodecContext* codec, AVStream* stream)
    {
        av_packet_rescale_ts(p, codec->time_base, stream->time_base);
        p->stream_index = stream->index;
        check(av_interleaved_write_frame(format, p), "writing");
    }

    // Encodes the sound up to `seconds` (everything when negative).
    void soundUpTo(double seconds)
    {
        std::size_t total = sound.frames();
        std::size_t until = seconds < 0 ? total : std::min(total, static_cast<std::size_t>(seconds * kRate));
        auto chunk = static_cast<std::size_t>(audio->frame_size);
        while (soundDone < until && (soundDone + chunk <= until || seconds < 0)) {
            std::size_t n = std::min(chunk, total - soundDone);
            check(av_frame_make_writable(samples), "sound frame");
            auto* mono = reinterpret_cast<float*>(samples->data[0]);
            for (std::size_t i = 0; i < chunk; ++i) {
                mono[i] = i < n ? sound.samples[soundDone + i] : 0.0f;
            }
            samples->nb_samples = static_cast<int>(chunk);
            samples->pts = static_cast<int64_t>(soundDone);
            drain(audio, audioStream, samples);
            soundDone += n;
        }
    }
};

VideoEncoder::VideoEncoder(const std::filesystem::path& file, int width, int height, int fps)
    : _state(std::make_unique<State>())
{
    State& s = *_state;
    s.fps = fps;
    check(avformat_alloc_output_context2(&s.format, nullptr, "mp4", file.c_str()), "opening the output");
    s.format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (h264 == nullptr) {
        throw MediaError("Video: no H.264 encoder");
    }
    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.video = avcodec_alloc_context3(h264);
    s.video->width = width;
    s.video->height = height;
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->time_base = AVRational{1, fps};
    s.video->framerate = AVRational{fps, 1};
    s.video->gop_size = fps * 2;
    s.video->thread_count = 1;  // cheapest in CPU time, and the same bytes every time
    s.video->flags |= AV_CODEC_FLAG_BITEXACT;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(s.video->priv_data, "preset", "veryfast", 0);
    av_opt_set(s.video->priv_data, "x264-params", "trellis=0:subme=1:me=dia:rc-lookahead=5", 0);
    av_opt_set(s.video->priv_data, "crf", "23", 0);
    check(avcodec_open2(s.video, h264, nullptr), "opening the picture encoder");
    check(avcodec_parameters_from_context(s.videoStream->codecpar, s.video), "picture parameters");
    s.videoStream->time_base = s.video->time_base;
    s.videoStream->avg_frame_rate = AVRational{fps, 1};

    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    s.audioStream = avformat_new_stream(s.format, nullptr);
    s.audio = avcodec_alloc_context3(aac);
    s.audio->sample_rate = kRate;
    av_channel_layout_default(&s.audio->ch_layout, 1);  // voices are mono; so is the mix
    s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.audio->bit_rate = 96000;
    s.audio->time_base = AVRational{1, kRate};
    s.audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    check(avcodec_open2(s.audio, aac, nullptr), "opening the sound encoder");
    check(avcodec_parameters_from_context(s.audioStream->codecpar, s.audio), "sound parameters");
    s.audioStream->time_base = s.audio->time_base;

    check(avio_open(&s.format->pb, file.c_str(), AVIO_FLAG_WRITE), "creating the file");
    check(avformat_write_header(s.format, nullptr), "writing the header");

    s.picture = av_frame_alloc();
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = width;
    s.picture->height = height;
    check(av_frame_get_buffer(s.picture, 0), "picture");
    s.samples = av_frame_alloc();
    s.samples->format = AV_SAMPLE_FMT_FLTP;
    s.samples->sample_rate = kRate;
    s.samples->nb_samples = s.audio->frame_size;
    check(av_channel_layout_copy(&s.samples->ch_layout, &s.audio->ch_layout), "layout");
    check(av_frame_get_buffer(s.samples, 0), "sound frame");
    s.packet = av_packet_alloc();
    s.heldPacket = av_packet_alloc();
    s.converter = std::make_unique<PictureToYuv>(width, height);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::setSound(const Sound& sound)
{
    _state->sound = convert(sound, kRate, 1);
}

void VideoEncoder::addFrame(const std::uint8_t* bgra, int stride, bool same, bool key)
{
    State& s = *_state;
    if (same && !key && s.frames > 0) {
        // A picture that repeats the one before is not stored: the one before lasts until the next
        // picture's time. Actors move on twos, so this is about every other frame, and the encoder
        // spends nearly as long on a repeated picture as on a new one.
        ++s.frames;
        s.held = true;
        s.soundUpTo(static_cast<double>(s.frames) / s.fps);
        return;
    }
    s.held = false;
    if (!same || s.frames == 0) {
        // Keeps the picture's contents when the encoder still holds it: only what changed is converted again.
        check(av_frame_make_writable(s.picture), "picture");
        AVFrame& p = *s.picture;
        s.converter->convert(bgra, stride,
                             {p.data[0], p.data[1], p.data[2], p.linesize[0], p.linesize[1], p.linesize[2]});
    }
    s.picture->pts = s.frames++;
    s.picture->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    s.drain(s.video, s.videoStream, s.picture);
    s.soundUpTo(static_cast<double>(s.frames) / s.fps);
}

void VideoEncoder::finish()
{
    State& s = *_state;
    if (s.finished) {
        return;
    }
    s.finished = true;
    if (s.held) {
        // The last picture is stored again at its own time, so that the film lasts its full length.
        check(av_frame_make_writable(s.picture), "picture");
        s.picture->pts = s.frames - 1;
        s.picture->pict_type = AV_PICTURE_TYPE_NONE;
        s.drain(s.video, s.videoStream, s.picture);
    }
    s.drain(s.video, s.videoStream, nullptr);
    if (s.heldPacket->data != nullptr) {
        // Packets are timed by when they are decoded, which runs ahead of the pictures' times by
        // the encoder's reordering; where repeated pictures were left out, the last packets are
        // decoded further ahead still. The last one lasts until the film's end.
        s.heldPacket->duration = std::max<int64_t>(1, s.frames - (s.heldPacket->dts + s.reorderDelay));
        s.write(s.heldPacket, s.video, s.videoStream);
    }
    s.soundUpTo(-1);
    s.drain(s.audio, s.audioStream, nullptr);
    check(av_write_trailer(s.format), "writing the trailer");
}

}  // namespace content::media
