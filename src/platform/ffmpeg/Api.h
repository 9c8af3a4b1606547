#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::ffmpeg {

/// The FFmpeg functions that the readers and the writer of this folder call. The libraries are
/// not linked: with the codecs they use they are more than a hundred libraries, which would all be
/// loaded at every start, before the first picture. They are opened the first time a sound, a film
/// or a recording needs them (`api()`), or ahead of that (`preload()`, platform/ffmpeg/Libraries.h).
/// Only this folder includes this header.
struct Api {
    // libavformat
    decltype(&::av_find_best_stream) av_find_best_stream;
    decltype(&::av_interleaved_write_frame) av_interleaved_write_frame;
    decltype(&::av_read_frame) av_read_frame;
    decltype(&::av_seek_frame) av_seek_frame;
    decltype(&::av_write_trailer) av_write_trailer;
    decltype(&::avformat_alloc_context) avformat_alloc_context;
    decltype(&::avformat_alloc_output_context2) avformat_alloc_output_context2;
    decltype(&::avformat_close_input) avformat_close_input;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info;
    decltype(&::avformat_free_context) avformat_free_context;
    decltype(&::avformat_new_stream) avformat_new_stream;
    decltype(&::avformat_open_input) avformat_open_input;
    decltype(&::avformat_seek_file) avformat_seek_file;
    decltype(&::avformat_write_header) avformat_write_header;
    decltype(&::avio_alloc_context) avio_alloc_context;
    decltype(&::avio_closep) avio_closep;
    decltype(&::avio_context_free) avio_context_free;
    decltype(&::avio_flush) avio_flush;
    decltype(&::avio_open) avio_open;
    // libavcodec
    decltype(&::av_packet_alloc) av_packet_alloc;
    decltype(&::av_packet_free) av_packet_free;
    decltype(&::av_packet_rescale_ts) av_packet_rescale_ts;
    decltype(&::av_packet_unref) av_packet_unref;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
    decltype(&::avcodec_find_decoder) avcodec_find_decoder;
    decltype(&::avcodec_find_encoder) avcodec_find_encoder;
    decltype(&::avcodec_find_encoder_by_name) avcodec_find_encoder_by_name;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
    decltype(&::avcodec_free_context) avcodec_free_context;
    decltype(&::avcodec_open2) avcodec_open2;
    decltype(&::avcodec_parameters_from_context) avcodec_parameters_from_context;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame;
    decltype(&::avcodec_receive_packet) avcodec_receive_packet;
    decltype(&::avcodec_send_frame) avcodec_send_frame;
    decltype(&::avcodec_send_packet) avcodec_send_packet;
    // libavutil
    decltype(&::av_channel_layout_copy) av_channel_layout_copy;
    decltype(&::av_channel_layout_default) av_channel_layout_default;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit;
    decltype(&::av_frame_alloc) av_frame_alloc;
    decltype(&::av_frame_free) av_frame_free;
    decltype(&::av_frame_get_buffer) av_frame_get_buffer;
    decltype(&::av_frame_make_writable) av_frame_make_writable;
    decltype(&::av_frame_unref) av_frame_unref;
    decltype(&::av_freep) av_freep;
    decltype(&::av_image_copy_plane) av_image_copy_plane;
    decltype(&::av_log_set_level) av_log_set_level;
    decltype(&::av_malloc) av_malloc;
    decltype(&::av_opt_set) av_opt_set;
    decltype(&::av_strerror) av_strerror;
    // libswresample
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2;
    decltype(&::swr_convert) swr_convert;
    decltype(&::swr_free) swr_free;
    decltype(&::swr_get_out_samples) swr_get_out_samples;
    decltype(&::swr_init) swr_init;
    decltype(&::swr_set_matrix) swr_set_matrix;
    // libswscale
    decltype(&::sws_freeContext) sws_freeContext;
    decltype(&::sws_getCachedContext) sws_getCachedContext;
    decltype(&::sws_scale) sws_scale;
};

/// The functions, opening the libraries the first time on whichever thread asks first (the
/// others wait for it). Throws `MediaError` "SharedLibrary.open(): Cannot load - <reason>" when
/// a library or one of its functions is missing, then and at every later call.
[[nodiscard]] const Api& api();

}  // namespace platform::ffmpeg
