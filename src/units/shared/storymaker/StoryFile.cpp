#include "units/shared/storymaker/StoryFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "base/Error.h"
#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace units::shared::storymaker {

namespace {

constexpr std::string_view kMagic = "KSTY";
constexpr std::size_t kMaxId = 255;
/// A story file is at most this big: every cap filled (a few megabytes at most) stays below.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

class Writer {
public:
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
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void text(const std::string& s)
    {
        if (s.size() > kMaxId) {
            throw base::ArgumentError("StoryFile.encode()", "Id too long", s.substr(0, 32));
        }
        u8(static_cast<std::uint8_t>(s.size()));
        _bytes.insert(_bytes.end(), s.begin(), s.end());
    }
    void raw(std::string_view s) { _bytes.insert(_bytes.end(), s.begin(), s.end()); }
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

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
    void need(std::size_t n) const
    {
        if (n > _bytes.size() - _at) {
            fail("File cut short");
        }
    }
    [[nodiscard]] std::size_t left() const { return _bytes.size() - _at; }
    [[noreturn]] static void fail(std::string_view what) { throw base::Error("StoryFile.decode()", what); }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

std::int16_t quarter(float v)
{
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::clamp(std::lround(std::clamp(v, -9000.0f, 9000.0f) * 4), -32768L, 32767L));
}

/// A yes or no byte: anything but 0 or 1 is a damaged file.
bool flag(Reader& in)
{
    const std::uint8_t v = in.u8();
    if (v > 1) {
        Reader::fail("Invalid flag");
    }
    return v == 1;
}

}  // namespace

std::vector<std::uint8_t> StoryFile::encode(const StoryRecord& record)
{
    if (record.pieces.size() > kMaxPieces || record.strokes.size() > kMaxStrokes) {
        throw base::ArgumentError("StoryFile.encode()", "Too many pieces or strokes");
    }
    Writer out;
    out.raw(kMagic);
    out.u16(kVersion);
    out.u16(0);
    out.u8(record.placeId ? 1 : 0);
    if (record.placeId) {
        out.text(*record.placeId);
    }
    out.i32(record.placeIndex);
    out.u16(static_cast<std::uint16_t>(record.pieces.size()));
    for (const PieceRecord& p : record.pieces) {
        out.text(p.sticker);
        out.f32(p.x);
        out.f32(p.y);
        out.f32(p.scaleX);
        out.u8(static_cast<std::uint8_t>((p.touchable ? 1 : 0) | (p.ofPlace ? 2 : 0)));
    }
    out.u8(record.starterLine ? 1 : 0);
    if (record.starterLine) {
        out.text(*record.starterLine);
    }
    std::size_t points = 0;
    out.u32(static_cast<std::uint32_t>(record.strokes.size()));
    for (const StrokeRecord& s : record.strokes) {
        points += s.points.size();
        if (points > kMaxPoints) {
            throw base::ArgumentError("StoryFile.encode()", "Too many points");
        }
        out.u8(s.paint);
        const long width = std::isfinite(s.width) ? std::lround(std::clamp(s.width, 0.0f, 16383.0f) * 4) : 0;
        out.u16(static_cast<std::uint16_t>(width));
        out.u32(static_cast<std::uint32_t>(s.points.size()));
        for (const render::Point& p : s.points) {
            out.i16(quarter(p.x));
            out.i16(quarter(p.y));
        }
    }
    return out.take();
}

StoryRecord StoryFile::decode(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    in.need(kMagic.size());
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        Reader::fail("Not a story file");
    }
    for (std::size_t i = 0; i < kMagic.size(); ++i) {
        in.u8();
    }
    if (in.u16() != kVersion) {
        Reader::fail("Unknown version");
    }
    if (in.u16() != 0) {
        Reader::fail("Unknown flags");
    }
    StoryRecord record;
    if (flag(in)) {
        record.placeId = in.text();
    }
    record.placeIndex = in.i32();
    if (record.placeIndex < -1) {
        Reader::fail("Invalid place index");
    }
    const std::size_t pieces = in.u16();
    if (pieces > kMaxPieces) {
        Reader::fail("Too many pieces");
    }
    record.pieces.reserve(std::min(pieces, in.left() / 14));
    for (std::size_t i = 0; i < pieces; ++i) {
        PieceRecord p;
        p.sticker = in.text();
        p.x = in.f32();
        p.y = in.f32();
        p.scaleX = in.f32();
        const std::uint8_t flags = in.u8();
        if ((flags & ~3) != 0) {
            Reader::fail("Unknown piece flags");
        }
        p.touchable = (flags & 1) != 0;
        p.ofPlace = (flags & 2) != 0;
        record.pieces.push_back(std::move(p));
    }
    if (flag(in)) {
        record.starterLine = in.text();
    }
    const std::size_t strokes = in.u32();
    if (strokes > kMaxStrokes) {
        Reader::fail("Too many strokes");
    }
    std::size_t total = 0;
    record.strokes.reserve(std::min(strokes, in.left() / 7));
    for (std::size_t i = 0; i < strokes; ++i) {
        StrokeRecord s;
        s.paint = in.u8();
        s.width = static_cast<float>(in.u16()) / 4;
        const std::size_t n = in.u32();
        total += n;
        if (total > kMaxPoints) {
            Reader::fail("Too many points");
        }
        in.need(n * 4);
        s.points.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const float x = static_cast<float>(in.i16()) / 4;
            const float y = static_cast<float>(in.i16()) / 4;
            s.points.push_back({x, y});
        }
        record.strokes.push_back(std::move(s));
    }
    if (in.left() != 0) {
        Reader::fail("Bytes after the end");
    }
    return record;
}

std::optional<StoryRecord> StoryFile::read(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (ec || status.type() != fs::file_type::regular) {
        throw base::Error("StoryFile.read()", "Not a readable file", path);
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        throw base::Error("StoryFile.read()", ec ? "Cannot read" : "File too big", path);
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw base::Error("StoryFile.read()", "Cannot read", path);
    }
    return decode(bytes);
}

std::string StoryFile::temporaryOf(const std::string& path)
{
    return platform::temporaryOf(path);
}

void StoryFile::write(const std::string& path, const StoryRecord& record)
{
    platform::writeWhole(path, encode(record), "StoryFile.write()");
}

}  // namespace units::shared::storymaker
