#pragma once

#include <cstdio>
#include <string>

#include "velbric/io/DataInput.h"

namespace velbric::io {

/// A file opened for reading, with typed big-endian reads that never run past its end. Owned by
/// the reader that opened it; closed by `close()` or when it goes.
class FileStream : public DataInput {
public:
    /// Opens `path`; a missing or unreadable file throws `base::Error` naming it.
    explicit FileStream(std::string path);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    void close() noexcept;
    [[nodiscard]] const std::string& path() const noexcept { return _path; }
    [[nodiscard]] std::size_t size() const noexcept { return _size; }
    [[nodiscard]] std::size_t position() const noexcept { return _position; }

    [[nodiscard]] std::size_t bytesAvailable() const override { return _size - _position; }
    [[nodiscard]] std::string sourceName() const override { return _path; }

protected:
    void readRaw(std::span<std::uint8_t> out) override;
    void skipRaw(std::size_t count) override;

private:
    std::string _path;
    std::FILE* _file = nullptr;
    std::size_t _size = 0;
    std::size_t _position = 0;
};

}  // namespace velbric::io
