/*
 * Encodes values as big-endian bytes, packs and unpacks byte blocks, hashes content and moves
 * whole files to and from disk. The wider number writers pass down through u16 to u8, so byte
 * order is settled in u16 and u32 alone. All file writes end in the span overload of
 * writeFileAtomic, which shows its result under the real name by a rename.
 */
#include "Bytes.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace content {

void ByteWriter::u8(unsigned value)
{
    _data.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void ByteWriter::i8(int value)
{
    u8(static_cast<unsigned>(value) & 0xFF);
}

void ByteWriter::u16(unsigned value)
{
    // u8 keeps just the low byte, so 0x1234 gives 0x12, then 0x34, and bits above the sixteenth
    // are dropped.
    u8(value >> 8);
    u8(value);
}

void ByteWriter::i16(int value)
{
    u16(static_cast<unsigned>(value) & 0xFFFF);
}

void ByteWriter::u32(std::uint32_t value)
{
    u16(value >> 16);
    u16(value & 0xFFFF);
}

void ByteWriter::i32(std::int32_t value)
{
    u32(static_cast<std::uint32_t>(value));
}

void ByteWriter::f32(float value)
{
    u32(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::str(std::string_view text)
{
    // The length prefix has 16 bits. The check comes before the first append, so a refused string
    // leaves the buffer as it was.
    if (text.size() > 0xFFFF) {
        throw std::length_error("string longer than 65535 bytes");
    }
    u16(static_cast<unsigned>(text.size()));
    _data.insert(_data.end(), text.begin(), text.end());
}

void ByteWriter::bytes(std::span<const std::uint8_t> data)
{
    _data.insert(_data.end(), data.begin(), data.end());
}

Bytes deflateRaw(std::span<const std::uint8_t> data)
{
    z_stream zs{};
    // Negative window bits select a raw stream with a 32 KB window; inflateRaw has to pass the
    // same value to read it.
    if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound gives room for the worst case, so a single Z_FINISH call can reach the end and
    // any other result counts as failure.
    Bytes out(deflateBound(&zs, data.size()) + 16);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    out.resize(zs.total_out);
    return out;
}

Bytes inflateRaw(std::span<const std::uint8_t> data)
{
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK) {
        throw std::runtime_error("inflateInit2 failed");
    }
    Bytes out;
    std::uint8_t chunk[65536];
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Input that is empty or stops early also ends here: with nothing left to read, inflate
        // reports an error instead of Z_OK, so the loop cannot spin.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw std::runtime_error("corrupt deflate stream");
        }
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    }
    inflateEnd(&zs);
    return out;
}

Hasher& Hasher::add(std::string_view text)
{
    // Hashing the length first keeps field borders apart: "ab" then "c" differs from "a" then
    // "bc". The cast picks the integer overload.
    add(static_cast<std::uint64_t>(text.size()));
    for (unsigned char c : text) {
        _h = (_h ^ c) * 0x100000001b3ULL;
    }
    return *this;
}

Hasher& Hasher::add(std::span<const std::uint8_t> data)
{
    add(static_cast<std::uint64_t>(data.size()));
    for (auto c : data) {
        _h = (_h ^ c) * 0x100000001b3ULL;
    }
    return *this;
}

Hasher& Hasher::add(std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        // Shifts take the low byte first whatever the machine's own byte order, which keeps hashes
        // equal across machines.
        _h = (_h ^ ((value >> (i * 8)) & 0xFF)) * 0x100000001b3ULL;
    }
    return *this;
}

std::string Hasher::hex() const
{
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 0; i < 16; ++i) {
        // The lowest four bits fill the last place, so small values keep their leading zeros and
        // the text has 16 digits.
        s[15 - i] = digits[(_h >> (i * 4)) & 0xF];
    }
    return s;
}

void writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data)
{
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    auto temp = path;
    static std::atomic<unsigned> counter{0};
    // The process id separates concurrent builds and the counter separates threads, so no two
    // writers running at once on a machine share a scratch file.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so a full disk shows in the stream state before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    std::filesystem::rename(temp, path);
}

void writeFileAtomic(const std::filesystem::path& path, std::string_view text)
{
    writeFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool writeFileIfChanged(const std::filesystem::path& path, std::string_view text)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto old = readFile(path);
        // Comparing sizes first keeps memcmp within both buffers.
        if (old.size() == text.size() && std::memcmp(old.data(), text.data(), text.size()) == 0) {
            return false;
        }
    }
    writeFileAtomic(path, text);
    return true;
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace content
