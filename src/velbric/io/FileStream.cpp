/*
 * Opens one regular file for binary reading and serves the raw byte and skip operations behind the
 * typed reads. The constructor measures the size once. After that `_position` is advanced by hand,
 * and only after a successful read or seek, so it stays in step with the C file position and the
 * bytes left can be worked out without asking the system.
 */
#include "velbric/io/FileStream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/Error.h"

namespace velbric::io {

FileStream::FileStream(std::string path) : _path(std::move(path))
{
    std::error_code ec;
    // The `error_code` overload reports a failed lookup as false, so a missing path and a folder
    // both end in the same error.
    if (!std::filesystem::is_regular_file(_path, ec)) {
        throw base::Error("FileStream.open()", "File not found", _path);
    }
    _file = std::fopen(_path.c_str(), "rb");
    if (_file == nullptr) {
        throw base::Error("FileStream.open()", "Cannot open file", _path + " - " + std::strerror(errno));
    }
    if (std::fseek(_file, 0, SEEK_END) != 0) {
        // A destructor does not run for an object whose constructor throws, so the handle must be
        // closed here.
        close();
        throw base::Error("FileStream.open()", "Cannot seek", _path);
    }
    const long end = std::ftell(_file);
    std::rewind(_file);
    if (end < 0) {
        close();
        throw base::Error("FileStream.open()", "Cannot tell the size", _path);
    }
    _size = static_cast<std::size_t>(end);
}

FileStream::~FileStream()
{
    close();
}

void FileStream::close() noexcept
{
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
}

void FileStream::readRaw(std::span<std::uint8_t> out)
{
    if (_file == nullptr) {
        throw base::Error("FileStream.read()", "File is closed", _path);
    }
    if (std::fread(out.data(), 1, out.size(), _file) != out.size()) {
        throw base::Error("FileStream.read()", "Read failed", _path);
    }
    _position += out.size();
}

void FileStream::skipRaw(std::size_t count)
{
    if (_file == nullptr) {
        throw base::Error("FileStream.skip()", "File is closed", _path);
    }
    // The target is counted from the start of the file, so skipping 10 bytes at position 30 seeks
    // to 40.
    if (std::fseek(_file, static_cast<long>(_position + count), SEEK_SET) != 0) {
        throw base::Error("FileStream.skip()", "Seek failed", _path);
    }
    _position += count;
}

}  // namespace velbric::io
