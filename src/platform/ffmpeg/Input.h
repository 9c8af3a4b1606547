#pragma once

#include <cstdint>
#include <span>
#include <string>

struct AVFormatContext;
struct AVIOContext;

namespace platform::ffmpeg {

/// Keeps FFmpeg's own log to fatal errors: every failure reaches its caller as `MediaError`.
void quietLibrary();

/// An opened media container: a file, or bytes in memory that must outlive it. Throws
/// `platform::MediaError` naming the file when it cannot be opened or has no streams.
class Input {
public:
    static constexpr const char* kWhere = "Media.open()";
    /// `headerOnly` reads the container's header and nothing of its packets: for checks.
    explicit Input(const std::string& path, bool headerOnly = false);
    Input(std::span<const std::uint8_t> bytes, std::string name);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    [[nodiscard]] AVFormatContext* context() const noexcept { return _context; }
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    /// Throws `MediaError` "<where>: <what> - <name>: <FFmpeg's reason>".
    [[noreturn]] void fail(const char* where, const char* what, int code = 0) const;

private:
    void findStreams();
    void release() noexcept;

    AVFormatContext* _context = nullptr;
    AVIOContext* _io = nullptr;
    struct Memory {
        const std::uint8_t* data = nullptr;
        std::int64_t size = 0;
        std::int64_t pos = 0;
    } _memory;
    std::string _name;
};

}  // namespace platform::ffmpeg
