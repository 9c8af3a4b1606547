#include "platform/ffmpeg/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Sound.h"
#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {
namespace {

constexpr const char* kWhere = "VideoWriter.open()";
constexpr AVRational kTimeBase{1, 1000};  // Milliseconds: pictures come when the camera gives them.

}  // namespace

VideoWriter::VideoWriter(const std::string& path, int width, int height, int fps)
    : _path(path), _partial(path + ".part"), _width(width & ~1), _height(height & ~1)
{
    quietLibrary();
    try {
        if (avformat_alloc_output_context2(&_format, nullptr, "mp4", _partial.c_str()) < 0 || _format == nullptr) {
            throw MediaError(kWhere, "No MP4 writer", path);
        }
        const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
        if (encoder == nullptr) {
            encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        }
        if (encoder == nullptr) {
            throw MediaError(kWhere, "No video encoder", path);
        }
        _stream = avformat_new_stream(_format, nullptr);
        _codec = avcodec_alloc_context3(encoder);
        _codec->width = _width;
        _codec->height = _height;
        _codec->pix_fmt = AV_PIX_FMT_YUV420P;
        _codec->time_base = kTimeBase;
        _codec->framerate = {fps > 0 ? fps : 20, 1};
        _codec->gop_size = 2 * (fps > 0 ? fps : 20);
        _codec->bit_rate = 1500000;
        if ((_format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            _codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (std::string(encoder->name) == "libx264") {
            av_opt_set(_codec->priv_data, "preset", "veryfast", 0);
            av_opt_set(_codec->priv_data, "tune", "zerolatency", 0);
        }
        if (avcodec_open2(_codec, encoder, nullptr) < 0 ||
            avcodec_parameters_from_context(_stream->codecpar, _codec) < 0) {
            throw MediaError(kWhere, "Cannot start the encoder", path);
        }
        _stream->time_base = kTimeBase;
        if (avio_open(&_format->pb, _partial.c_str(), AVIO_FLAG_WRITE) < 0) {
            throw MediaError(kWhere, "Cannot write", _partial);
        }
        if (avformat_write_header(_format, nullptr) < 0) {
            throw MediaError(kWhere, "Cannot write", _partial);
        }
        _frame = av_frame_alloc();
        _frame->format = AV_PIX_FMT_YUV420P;
        _frame->width = _width;
        _frame->height = _height;
        if (av_frame_get_buffer(_frame, 0) < 0) {
            throw MediaError(kWhere, "Out of memory", path);
        }
        _packet = av_packet_alloc();
    } catch (...) {
        release();
        std::remove(_partial.c_str());
        throw;
    }
}

VideoWriter::~VideoWriter()
{
    release();
    if (!_finished) {
        std::remove(_partial.c_str());
    }
}

void VideoWriter::release() noexcept
{
    sws_freeContext(_sws);
    _sws = nullptr;
    av_packet_free(&_packet);
    av_frame_free(&_frame);
    avcodec_free_context(&_codec);
    if (_format != nullptr) {
        if (_format->pb != nullptr) {
            avio_closep(&_format->pb);
        }
        avformat_free_context(_format);
        _format = nullptr;
    }
}

void VideoWriter::write(const Pixels& picture, double seconds)
{
    if (_finished || _codec == nullptr || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const auto pts = static_cast<std::int64_t>(std::llround(seconds * 1000));
    if (pts <= _lastPts) {
        return;
    }
    _sws = sws_getCachedContext(_sws, picture.width, picture.height, AV_PIX_FMT_RGBA, _width, _height,
                                AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (_sws == nullptr || av_frame_make_writable(_frame) < 0) {
        return;
    }
    const std::uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {picture.width * 4};
    sws_scale(_sws, planes, strides, 0, picture.height, _frame->data, _frame->linesize);
    _frame->pts = pts;
    _lastPts = pts;
    encode(_frame);
    ++_frames;
}

void VideoWriter::encode(const AVFrame* frame)
{
    if (avcodec_send_frame(_codec, frame) < 0) {
        return;
    }
    while (avcodec_receive_packet(_codec, _packet) == 0) {
        av_packet_rescale_ts(_packet, _codec->time_base, _stream->time_base);
        _packet->stream_index = _stream->index;
        av_interleaved_write_frame(_format, _packet);
    }
}

void VideoWriter::finish()
{
    if (_finished || _codec == nullptr) {
        return;
    }
    encode(nullptr);
    av_write_trailer(_format);
    avio_flush(_format->pb);
    release();
    const int fd = ::open(_partial.c_str(), O_RDONLY);  // On disk before it takes the name.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::error_code error;
    std::filesystem::rename(_partial, _path, error);
    if (error) {
        std::remove(_partial.c_str());
        throw MediaError("VideoWriter.finish()", "Cannot put in place", _path + ": " + error.message());
    }
    _finished = true;
}

}  // namespace platform::ffmpeg
