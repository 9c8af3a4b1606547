#pragma once

#include <lzma.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_files {

/// Writes the engine's file formats by hand, field by field, so that the readers are tested
/// against the format tables and not against the content compiler's writer.
class ByteWriter {
public:
    ByteWriter& u8(unsigned v)
    {
        _b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    ByteWriter& i8(int v) { return u8(static_cast<std::uint8_t>(v)); }
    ByteWriter& u16(unsigned v) { return u8(v >> 8).u8(v & 0xFF); }
    ByteWriter& i16(int v) { return u16(static_cast<std::uint16_t>(v)); }
    ByteWriter& u32(std::uint32_t v) { return u8(v >> 24).u8((v >> 16) & 0xFF).u8((v >> 8) & 0xFF).u8(v & 0xFF); }
    ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteWriter& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    ByteWriter& boolean(bool v) { return u8(v ? 1 : 0); }
    ByteWriter& str(std::string_view s)
    {
        u16(static_cast<unsigned>(s.size()));
        _b.insert(_b.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& bytes(const std::vector<std::uint8_t>& b)
    {
        _b.insert(_b.end(), b.begin(), b.end());
        return *this;
    }
    ByteWriter& append(const ByteWriter& other) { return bytes(other._b); }
    /// An int32 length followed by the block.
    ByteWriter& block(const std::vector<std::uint8_t>& b)
    {
        i32(static_cast<std::int32_t>(b.size()));
        return bytes(b);
    }

    [[nodiscard]] const std::vector<std::uint8_t>& data() const { return _b; }
    [[nodiscard]] std::size_t size() const { return _b.size(); }
    /// The bytes, as a scratch folder's `write` takes them.
    operator std::span<const std::uint8_t>() const { return _b; }

private:
    std::vector<std::uint8_t> _b;
};

/// A raw DEFLATE stream (no zlib header) of `in`.
inline std::vector<std::uint8_t> deflateRaw(const std::vector<std::uint8_t>& in)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&z, in.size()) + 16);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

/// A stand-alone LZMA stream of `in`.
inline std::vector<std::uint8_t> lzmaAlone(const std::vector<std::uint8_t>& in)
{
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 0);
    lzma_stream z = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&z, &options) != LZMA_OK) {
        throw std::runtime_error("lzma encoder failed");
    }
    std::vector<std::uint8_t> out(in.size() + in.size() / 2 + 1024);
    z.next_in = in.data();
    z.avail_in = in.size();
    z.next_out = out.data();
    z.avail_out = out.size();
    if (lzma_code(&z, LZMA_FINISH) != LZMA_STREAM_END) {
        throw std::runtime_error("lzma failed");
    }
    out.resize(z.total_out);
    lzma_end(&z);
    return out;
}

}  // namespace test_files
