/*
 * Opens a container from a path, or from memory through read and seek callbacks, and owns FFmpeg's
 * objects for it until `release()`. Failures go through `fail()`, which turns FFmpeg's code into a
 * `MediaError`. A constructor that throws never reaches the destructor, so the constructors
 * release what they hold themselves before passing the exception on.
 */
#include "platform/ffmpeg/Input.h"

#include <algorithm>
#include <cstring>

#include "platform/Sound.h"
#include "platform/ffmpeg/Api.h"

namespace platform::ffmpeg {
namespace {

constexpr int kIoBuffer = 32 * 1024;

}  // namespace

void quietLibrary()
{
    // The initialiser of a local static runs once, even when several threads open their first
    // input together.
    static const bool once = [] {
        api().av_log_set_level(AV_LOG_FATAL);  // Failures reach the caller as MediaError.
        return true;
    }();
    (void)once;
}

namespace {

}  // namespace

Input::Input(const std::string& path, bool headerOnly) : _name(path)
{
    quietLibrary();
    const int code = api().avformat_open_input(&_context, path.c_str(), nullptr, nullptr);
    if (code < 0) {
        _context = nullptr;
        fail(kWhere, "Cannot open", code);
    }
    if (headerOnly) {
        return;  // The container's header gives the codec and, mostly, the length.
    }
    try {
        findStreams();
    } catch (...) {
        release();
        throw;
    }
}

Input::Input(std::span<const std::uint8_t> bytes, std::string name) : _name(std::move(name))
{
    quietLibrary();
    // FFmpeg keeps the address of `_memory` as its reading position, so the object must stay where
    // it is; the deleted copies see to that.
    _memory = {bytes.data(), static_cast<std::int64_t>(bytes.size()), 0};
    auto* buffer = static_cast<unsigned char*>(api().av_malloc(kIoBuffer));
    auto read = [](void* opaque, std::uint8_t* out, int size) -> int {
        auto* m = static_cast<Memory*>(opaque);
        const std::int64_t n = std::min<std::int64_t>(size, m->size - m->pos);
        // The end is told by its own code, not by a count of 0.
        if (n <= 0) {
            return AVERROR_EOF;
        }
        std::memcpy(out, m->data + m->pos, static_cast<std::size_t>(n));
        m->pos += n;
        return static_cast<int>(n);
    };
    auto seek = [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
        auto* m = static_cast<Memory*>(opaque);
        // A question for the size, which must not move the position.
        if ((whence & AVSEEK_SIZE) != 0) {
            return m->size;
        }
        std::int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_CUR:
                to += m->pos;
                break;
            case SEEK_END:
                to += m->size;
                break;
            default:
                break;
        }
        // Standing exactly at the end is allowed, and the next read then reports it. With 1000
        // bytes, an offset of -100 from the end gives 900.
        if (to < 0 || to > m->size) {
            return -1;
        }
        m->pos = to;
        return to;
    };
    _io = api().avio_alloc_context(buffer, kIoBuffer, 0, &_memory, read, nullptr, seek);
    _context = api().avformat_alloc_context();
    _context->pb = _io;
    // Tells FFmpeg that the I/O is the caller's: closing the context leaves `_io` alone, and
    // `release()` frees it.
    _context->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int code = api().avformat_open_input(&_context, nullptr, nullptr, nullptr);
    try {
        if (code < 0) {
            _context = nullptr;  // Freed by the failed open.
            fail(kWhere, "Cannot read", code);
        }
        findStreams();
    } catch (...) {
        release();
        throw;
    }
}

void Input::findStreams()
{
    const int code = api().avformat_find_stream_info(_context, nullptr);
    if (code < 0) {
        fail(kWhere, "No streams", code);
    }
}

Input::~Input()
{
    release();
}

// The context goes before the I/O it reads through. The buffer is freed through `_io` because
// FFmpeg may have replaced the one first given. Both pointers end up null, so a second call does
// nothing.
void Input::release() noexcept
{
    if (_context != nullptr) {
        api().avformat_close_input(&_context);
    }
    if (_io != nullptr) {
        api().av_freep(&_io->buffer);
        api().avio_context_free(&_io);
    }
}

void Input::fail(const char* where, const char* what, int code) const
{
    std::string detail = _name;
    // Without a negative code there is no reason to add, and the detail is the name alone.
    if (code < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        api().av_strerror(code, reason, sizeof reason);
        detail += ": ";
        detail += reason;
    }
    throw MediaError(where, what, detail);
}

}  // namespace platform::ffmpeg
