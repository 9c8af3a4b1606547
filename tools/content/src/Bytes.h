#pragma once

// Big-endian byte writing, raw DEFLATE, content hashes and atomic file writes: the primitives
// every writer of the engine's binary formats is built on.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

using Bytes = std::vector<std::uint8_t>;

/// Appends numbers in big-endian order and strings as a uint16 byte length and UTF-8 bytes.
class ByteWriter {
public:
    void u8(unsigned value);
    void i8(int value);
    void u16(unsigned value);
    void i16(int value);
    void u32(std::uint32_t value);
    void i32(std::int32_t value);
    void f32(float value);
    void boolean(bool value) { u8(value ? 1 : 0); }
    void str(std::string_view text);
    void bytes(std::span<const std::uint8_t> data);

    const Bytes& data() const { return _data; }
    Bytes take() { return std::move(_data); }

private:
    Bytes _data;
};

/// A raw DEFLATE stream (no zlib header or trailer) at the best compression.
Bytes deflateRaw(std::span<const std::uint8_t> data);
/// Inverse of deflateRaw; used by the checks and the sheet.
Bytes inflateRaw(std::span<const std::uint8_t> data);

/// 64-bit FNV-1a, incremental. Stable across runs and machines.
class Hasher {
public:
    Hasher& add(std::string_view text);
    Hasher& add(std::span<const std::uint8_t> data);
    Hasher& add(std::uint64_t value);
    std::uint64_t value() const { return _h; }
    std::string hex() const;

private:
    std::uint64_t _h = 0xcbf29ce484222325ULL;
};

/// Writes to a temporary file beside the target and renames it, so that an interrupted build
/// never leaves a file that passes for finished. Creates the parent folders.
void writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data);
void writeFileAtomic(const std::filesystem::path& path, std::string_view text);
/// Writes only when the content differs, so that generated headers keep their time stamps.
bool writeFileIfChanged(const std::filesystem::path& path, std::string_view text);

Bytes readFile(const std::filesystem::path& path);

}  // namespace content
