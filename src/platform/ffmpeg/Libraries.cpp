/*
 * Fills a table of function pointers from five libraries opened at run time, through which the
 * rest of the folder calls FFmpeg. `api()` and `preload()` pass the same loader and the same error
 * type to `SharedLibrary`, the one to use the table now, the other to have it ready early.
 */
#include "platform/ffmpeg/Libraries.h"

#include "platform/SharedLibrary.h"
#include "platform/Sound.h"
#include "platform/ffmpeg/Api.h"

namespace platform::ffmpeg {
namespace {

/// Opens the libraries, by the sonames that the build found beside the headers it compiled
/// against, and takes their functions.
Api openLibraries()
{
    // From the bottom up: the other four libraries need avutil, and avformat needs avcodec. The
    // pointers in the table outlive these local objects, so they stay valid only while the
    // libraries remain loaded after the objects are gone.
    const SharedLibrary avutil(KIDORA_SONAME_AVUTIL);
    const SharedLibrary swresample(KIDORA_SONAME_SWRESAMPLE);
    const SharedLibrary swscale(KIDORA_SONAME_SWSCALE);
    const SharedLibrary avcodec(KIDORA_SONAME_AVCODEC);
    const SharedLibrary avformat(KIDORA_SONAME_AVFORMAT);
    Api a{};
// One name serves as member, type and symbol: `KIDORA_BIND(avutil, av_malloc)` sets `a.av_malloc`
// from the symbol "av_malloc", typed by the header's declaration. `decltype` only looks at that
// declaration, so nothing here has to be linked. A new function needs a member in `Api` and a line
// below; without the line its pointer stays null and the first call through it crashes.
#define KIDORA_BIND(library, name) a.name = (library).function<decltype(::name)>(#name)
    KIDORA_BIND(avformat, av_find_best_stream);
    KIDORA_BIND(avformat, av_interleaved_write_frame);
    KIDORA_BIND(avformat, av_read_frame);
    KIDORA_BIND(avformat, av_seek_frame);
    KIDORA_BIND(avformat, av_write_trailer);
    KIDORA_BIND(avformat, avformat_alloc_context);
    KIDORA_BIND(avformat, avformat_alloc_output_context2);
    KIDORA_BIND(avformat, avformat_close_input);
    KIDORA_BIND(avformat, avformat_find_stream_info);
    KIDORA_BIND(avformat, avformat_free_context);
    KIDORA_BIND(avformat, avformat_new_stream);
    KIDORA_BIND(avformat, avformat_open_input);
    KIDORA_BIND(avformat, avformat_seek_file);
    KIDORA_BIND(avformat, avformat_write_header);
    KIDORA_BIND(avformat, avio_alloc_context);
    KIDORA_BIND(avformat, avio_closep);
    KIDORA_BIND(avformat, avio_context_free);
    KIDORA_BIND(avformat, avio_flush);
    KIDORA_BIND(avformat, avio_open);
    // The packet functions come from avcodec, although they share the `av_` prefix with avutil's.
    KIDORA_BIND(avcodec, av_packet_alloc);
    KIDORA_BIND(avcodec, av_packet_free);
    KIDORA_BIND(avcodec, av_packet_rescale_ts);
    KIDORA_BIND(avcodec, av_packet_unref);
    KIDORA_BIND(avcodec, avcodec_alloc_context3);
    KIDORA_BIND(avcodec, avcodec_find_decoder);
    KIDORA_BIND(avcodec, avcodec_find_encoder);
    KIDORA_BIND(avcodec, avcodec_find_encoder_by_name);
    KIDORA_BIND(avcodec, avcodec_flush_buffers);
    KIDORA_BIND(avcodec, avcodec_free_context);
    KIDORA_BIND(avcodec, avcodec_open2);
    KIDORA_BIND(avcodec, avcodec_parameters_from_context);
    KIDORA_BIND(avcodec, avcodec_parameters_to_context);
    KIDORA_BIND(avcodec, avcodec_receive_frame);
    KIDORA_BIND(avcodec, avcodec_receive_packet);
    KIDORA_BIND(avcodec, avcodec_send_frame);
    KIDORA_BIND(avcodec, avcodec_send_packet);
    // Channel layouts, frames, memory and options are avutil's, also where the codec or the
    // resampler works with them.
    KIDORA_BIND(avutil, av_channel_layout_copy);
    KIDORA_BIND(avutil, av_channel_layout_default);
    KIDORA_BIND(avutil, av_channel_layout_uninit);
    KIDORA_BIND(avutil, av_frame_alloc);
    KIDORA_BIND(avutil, av_frame_free);
    KIDORA_BIND(avutil, av_frame_get_buffer);
    KIDORA_BIND(avutil, av_frame_make_writable);
    KIDORA_BIND(avutil, av_frame_unref);
    KIDORA_BIND(avutil, av_freep);
    KIDORA_BIND(avutil, av_image_copy_plane);
    KIDORA_BIND(avutil, av_log_set_level);
    KIDORA_BIND(avutil, av_malloc);
    KIDORA_BIND(avutil, av_opt_set);
    KIDORA_BIND(avutil, av_strerror);
    KIDORA_BIND(swresample, swr_alloc_set_opts2);
    KIDORA_BIND(swresample, swr_convert);
    KIDORA_BIND(swresample, swr_free);
    KIDORA_BIND(swresample, swr_get_out_samples);
    KIDORA_BIND(swresample, swr_init);
    KIDORA_BIND(swresample, swr_set_matrix);
    KIDORA_BIND(swscale, sws_freeContext);
    KIDORA_BIND(swscale, sws_getCachedContext);
    KIDORA_BIND(swscale, sws_scale);
#undef KIDORA_BIND
    return a;
}

}  // namespace

// The loader is a template argument, so this call and the one in `preload()` must go on naming the
// same function and error type to mean the same table.
const Api& api()
{
    return SharedLibrary::opened<&openLibraries, MediaError>();
}

void preload()
{
    SharedLibrary::openAhead<&openLibraries, MediaError>();
}

}  // namespace platform::ffmpeg
