/*
 * Decodes the pictures of a film, and its sound if asked, in one pass over the container. `next()`
 * takes a picture from the codec when there is one and otherwise feeds it another packet; sound
 * packets met on the way go to the `AudioDecoder`, so each call also appends the sound that lay
 * before its picture. A picture leaves as RGBA or as three YUV planes. After a seek the container
 * stands at an earlier picture, and `next()` decodes and drops until the target.
 */
#include "platform/ffmpeg/VideoReader.h"

#include <cstring>
#include <utility>

#include "platform/ffmpeg/Api.h"
#include "platform/ffmpeg/AudioDecoder.h"
#include "platform/ffmpeg/Input.h"

namespace platform::ffmpeg {
namespace {

constexpr const char* kWhere = "Video.decode()";

}  // namespace

VideoReader::VideoReader(const std::string& path, bool withSound, PictureFormat pictures)
    : _input(std::make_unique<Input>(path)), _format(pictures)
{
    AVFormatContext* format = _input->context();
    const AVCodec* decoder = nullptr;
    _stream = api().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (_stream < 0 || decoder == nullptr) {
        _input->fail(kWhere, "No picture", _stream < 0 ? _stream : 0);
    }
    const AVStream* stream = format->streams[_stream];
    _codec = api().avcodec_alloc_context3(decoder);
    int code = api().avcodec_parameters_to_context(_codec, stream->codecpar);
    // One thread: a second one (frame threading) holds 5 MiB of pictures of its own, and one
    // decodes a 1024 x 768 picture in about 2 ms, far faster than a film plays.
    _codec->thread_count = 1;
    // The number of threads is read as the codec opens, so it has to be set before this.
    if (code >= 0) {
        code = api().avcodec_open2(_codec, decoder, nullptr);
    }
    if (code < 0) {
        api().avcodec_free_context(&_codec);
        _input->fail(kWhere, "Cannot decode", code);
    }
    _timeBase = av_q2d(stream->time_base);
    // Times are told from the film's own start. With units of 1/90000 s and a start of 126000 (1.4
    // s), a picture stamped 216000 is at 1.0 s. `seek()` adds the start back.
    _startTime = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * _timeBase : 0;
    _info.width = _codec->width;
    _info.height = _codec->height;
    // The average rate is preferred, and the stream's base rate stands in when it is unknown. With
    // neither, `fps` is 0, which `seek()` allows for.
    const AVRational rate = stream->avg_frame_rate.num != 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    _info.fps = rate.den != 0 ? av_q2d(rate) : 0;
    if (stream->duration != AV_NOPTS_VALUE) {
        _info.duration = static_cast<double>(stream->duration) * _timeBase;
    } else if (format->duration != AV_NOPTS_VALUE) {
        _info.duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    // Naming the picture's stream prefers a sound that belongs with it. `hasSound` is told even
    // when the caller wants no sound decoded.
    const int sound = api().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, _stream, nullptr, 0);
    _info.hasSound = sound >= 0;
    try {
        if (withSound && sound >= 0) {
            _sound = std::make_unique<AudioDecoder>(*_input, sound);
        }
    } catch (...) {
        api().avcodec_free_context(&_codec);
        throw;
    }
    // Allocated last, so that the failures above have only the codec to free.
    _packet = api().av_packet_alloc();
    _frame = api().av_frame_alloc();
}

VideoReader::~VideoReader()
{
    api().sws_freeContext(_sws);
    api().av_frame_free(&_frame);
    api().av_packet_free(&_packet);
    api().avcodec_free_context(&_codec);
}

void VideoReader::convert(const AVFrame* frame, VideoPicture& out)
{
    out.width = frame->width;
    out.height = frame->height;
    // Streams that do not name their colours follow the habit: BT.709 from 720 lines up.
    out.bt709 =
        frame->colorspace == AVCOL_SPC_BT709 || (frame->colorspace == AVCOL_SPC_UNSPECIFIED && frame->height >= 720);
    // The YUVJ format means full range by itself, even when the frame does not say so.
    out.fullRange = frame->color_range == AVCOL_RANGE_JPEG || frame->format == AV_PIX_FMT_YUVJ420P;
    const bool planar = frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P;
    // With `_later` set, an RGBA reader delivers planes as well, and `toRgba()` can convert them
    // afterwards.
    if (_format == PictureFormat::Rgba && !_later) {
        PictureConverter::Planes planes;
        // Planes already in 4:2:0 are read straight from the frame, with no copy. Other formats go
        // through `_scratch` first, which keeps its memory from picture to picture.
        if (planar) {
            for (std::size_t p = 0; p < 3; ++p) {
                planes.data[p] = frame->data[p];
                planes.strides[p] = frame->linesize[p];
            }
        } else {
            toPlanes(frame, _scratch);
            for (std::size_t p = 0; p < 3; ++p) {
                planes.data[p] = _scratch.planes[p].data();
                planes.strides[p] = _scratch.planeWidth(static_cast<int>(p));
            }
        }
        // Emptied so that a reused picture does not keep planes of an earlier one beside the new
        // RGBA; `clear()` keeps their memory.
        for (auto& plane : out.planes) {
            plane.clear();
        }
        toRgba(planes, out);
        return;
    }
    out.rgba.clear();
    out.changedCells.clear();
    if (!planar) {
        toPlanes(frame, out);
        return;
    }
    for (int p = 0; p < 3; ++p) {
        auto& plane = out.planes[static_cast<std::size_t>(p)];
        plane.resize(static_cast<std::size_t>(out.planeWidth(p)) * out.planeHeight(p));
        // Copied row by row, since FFmpeg may pad its rows: a plane 1000 bytes wide with a line
        // size of 1024 has 24 bytes to skip in each. The copy is packed without padding.
        api().av_image_copy_plane(plane.data(), out.planeWidth(p), frame->data[p], frame->linesize[p],
                                  out.planeWidth(p), out.planeHeight(p));
    }
}

void VideoReader::toRgba(const PictureConverter::Planes& planes, VideoPicture& out)
{
    // Four bytes a pixel: 1024 x 768 takes 3145728 bytes.
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    _converter.convert(planes, out.width, out.height, out.bt709, out.fullRange, out.rgba.data());
    _changes.compare(planes, out.width, out.height, out.bt709, out.fullRange, out.changedCells);
}

void VideoReader::toRgba(VideoPicture& picture, std::vector<std::uint8_t>& rgba)
{
    PictureConverter::Planes planes;
    for (std::size_t p = 0; p < 3; ++p) {
        planes.data[p] = picture.planes[p].data();
        planes.strides[p] = picture.planeWidth(static_cast<int>(p));
    }
    // The picture takes over the caller's buffer, so its memory is used again if it is large
    // enough, and the caller's vector is left empty. The planes stay in the picture beside the
    // RGBA.
    picture.rgba = std::move(rgba);
    rgba = {};
    toRgba(planes, picture);
}

void VideoReader::toPlanes(const AVFrame* frame, VideoPicture& out)
{
    out.width = frame->width;
    out.height = frame->height;
    std::uint8_t* planes[3];
    int strides[3];
    for (int p = 0; p < 3; ++p) {
        auto& plane = out.planes[static_cast<std::size_t>(p)];
        plane.resize(static_cast<std::size_t>(out.planeWidth(p)) * out.planeHeight(p));
        planes[p] = plane.data();
        strides[p] = out.planeWidth(p);
    }
    // The scaler is kept as long as size and format stay the same, and replaced when a stream
    // changes them midway. Input and output have the same size, so only the pixel format is
    // converted.
    _sws = api().sws_getCachedContext(_sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                      nullptr);
    if (_sws == nullptr) {
        _input->fail(kWhere, "Cannot convert");
    }
    api().sws_scale(_sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
}

// Returns false once the codec has given its last picture. Packets are read only when the codec
// has nothing to give, so it always has room for the one sent.
bool VideoReader::next(VideoPicture& out, std::vector<float>* sound)
{
    for (;;) {
        const int received = api().avcodec_receive_frame(_codec, _frame);
        if (received == 0) {
            const std::int64_t pts = _frame->best_effort_timestamp;
            const double time = pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts) * _timeBase - _startTime;
            // With a target of 2.0 s at 25 pictures a second, the limit is 1.98: the picture at
            // 1.96 is dropped and the one at 2.00 is shown, which ends the skipping. Dropped
            // pictures still had to be decoded, as later ones may build on them.
            if (time < _skipBefore) {
                api().av_frame_unref(_frame);
                continue;
            }
            _skipBefore = -1;
            out.time = time;
            convert(_frame, out);
            api().av_frame_unref(_frame);
            return true;
        }
        if (received == AVERROR_EOF) {
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            _input->fail(kWhere, "Bad picture data", received);
        }
        // The end has been sent already, so there is nothing more to feed.
        if (_eof) {
            return false;
        }
        // A failed read counts as the end. The null packet makes the codec give up the pictures it
        // still holds, which the next rounds of the loop collect; the sound is drained likewise.
        if (api().av_read_frame(_input->context(), _packet) < 0) {
            _eof = true;
            api().avcodec_send_packet(_codec, nullptr);
            if (_sound && sound != nullptr) {
                _sound->decode(nullptr, *sound);
            }
            continue;
        }
        if (_packet->stream_index == _stream) {
            const int sent = api().avcodec_send_packet(_codec, _packet);
            // A damaged packet is passed over and the film goes on. Other errors throw, so the
            // packet is let go first.
            if (sent < 0 && sent != AVERROR_INVALIDDATA) {
                api().av_packet_unref(_packet);
                _input->fail(kWhere, "Bad picture data", sent);
            }
        } else if (_sound && sound != nullptr && _packet->stream_index == _sound->stream()) {
            _sound->decode(_packet, *sound);
        }
        api().av_packet_unref(_packet);
    }
}

void VideoReader::seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    // Back to the stream's units: 1.0 s with a start of 1.4 s and units of 1/90000 s is 216000.
    // The backward flag asks for a key picture at or before that, since decoding cannot begin
    // between two of them. If the seek fails, it goes to timestamp 0.
    const auto ts = static_cast<std::int64_t>((seconds + _startTime) / _timeBase);
    if (api().av_seek_frame(_input->context(), _stream, ts, AVSEEK_FLAG_BACKWARD) < 0) {
        api().av_seek_frame(_input->context(), _stream, 0, AVSEEK_FLAG_BACKWARD);
    }
    // Drops the pictures held from the old position, and lets a codec that was drained at the end
    // take packets again, which clearing `_eof` below relies on.
    api().avcodec_flush_buffers(_codec);
    if (_sound) {
        _sound->restart(seconds);
    }
    // Half a frame of tolerance, so that a target on a frame's time keeps that frame.
    _skipBefore = seconds - (_info.fps > 0 ? 0.5 / _info.fps : 0.001);
    _eof = false;
    // The comparison goes on from the last picture decoded: the stream counts the changes of the
    // pictures it drops unseen into the next one it shows.
}

}  // namespace platform::ffmpeg
