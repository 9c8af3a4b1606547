#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"

namespace units::shared {

/// Builds the bytes of one of our stored files: little-endian numbers and short texts with a
/// one-byte length. `who` names the file's writer in errors ("StoryFile.encode()"). Owned by the
/// encoder that uses it for one file.
class ByteWriter {
public:
    static constexpr std::size_t kMaxText = 255;

    explicit ByteWriter(std::string_view who) : _who(who) {}

    void u8(std::uint8_t v) { _bytes.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void text(const std::string& s)
    {
        if (s.size() > kMaxText) {
            throw base::ArgumentError(_who, "Id too long", s.substr(0, 32));
        }
        u8(static_cast<std::uint8_t>(s.size()));
        _bytes.insert(_bytes.end(), s.begin(), s.end());
    }
    void raw(std::string_view s) { _bytes.insert(_bytes.end(), s.begin(), s.end()); }
    void raw(std::span<const std::uint8_t> b) { _bytes.insert(_bytes.end(), b.begin(), b.end()); }
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::move(_bytes); }

private:
    std::string _who;
    std::vector<std::uint8_t> _bytes;
};

/// Reads what `ByteWriter` wrote, trusting nothing: every read checks what is left first, and a
/// number that is not finite or beyond a million is refused. Failures throw `base::Error` named
/// after `who` ("StoryFile.decode()").
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::string_view who) : _bytes(bytes), _who(who) {}

    std::uint8_t u8()
    {
        need(1);
        return _bytes[_at++];
    }
    std::uint16_t u16()
    {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::uint64_t u64()
    {
        const std::uint64_t lo = u32();
        return lo | (static_cast<std::uint64_t>(u32()) << 32);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v) || std::abs(v) > 1e6f) {
            fail("Number out of range");
        }
        return v;
    }
    std::string text()
    {
        const std::size_t n = u8();
        need(n);
        std::string s(reinterpret_cast<const char*>(_bytes.data() + _at), n);
        _at += n;
        return s;
    }
    /// A yes or no byte: anything but 0 or 1 is a damaged file.
    bool flag()
    {
        const std::uint8_t v = u8();
        if (v > 1) {
            fail("Invalid flag");
        }
        return v == 1;
    }
    /// The next `n` bytes, checked to be there.
    std::span<const std::uint8_t> bytes(std::size_t n)
    {
        need(n);
        const auto out = _bytes.subspan(_at, n);
        _at += n;
        return out;
    }
    /// Reads `magic` or fails with `notOurs`.
    void expect(std::string_view magic, std::string_view notOurs)
    {
        if (left() < magic.size() ||
            std::string_view(reinterpret_cast<const char*>(_bytes.data() + _at), magic.size()) != magic) {
            fail(notOurs);
        }
        _at += magic.size();
    }
    void need(std::size_t n) const
    {
        if (n > _bytes.size() - _at) {
            fail("File cut short");
        }
    }
    [[nodiscard]] std::size_t left() const { return _bytes.size() - _at; }
    [[noreturn]] void fail(std::string_view what) const { throw base::Error(_who, what); }

private:
    std::span<const std::uint8_t> _bytes;
    std::string _who;
    std::size_t _at = 0;
};

/// The bytes of one of our stored files; none when there is no such file. Throws `base::Error`
/// named after `who` when it exists but is not a plain file, cannot be read or holds more than
/// `maxBytes`.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readStoredFile(const std::string& path, std::uintmax_t maxBytes,
                                                                      std::string_view who);

}  // namespace units::shared
