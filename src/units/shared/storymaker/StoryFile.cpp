/*
 * Turns a `StoryRecord` into the bytes of a story file and back, and reads and writes such files
 * whole. `encode` and `decode` go through the fields in the same order, so a change to one needs
 * the same change to the other and a new `kVersion`, which `decode` compares exactly. Both leave
 * strokes to `writeStrokes` and `readStrokes`, which work on the caller's stream at its current
 * position. The caps are checked on both sides.
 */
#include "units/shared/storymaker/StoryFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <string_view>

#include "base/Error.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"

namespace units::shared::storymaker {

namespace {

constexpr std::string_view kMagic = "KSTY";
/// A story file is at most this big: every cap filled (a few megabytes at most) stays below.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Rounds to quarter units: 10.3 becomes 41 and reads back as 10.25. The inner clamp keeps `lround`
// within the range of its result; the outer one fits 16 bits, so 9000 gives 36000, stored as
// 32767, or 8191.75. NaN and infinities become 0.
std::int16_t quarter(float v)
{
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::clamp(std::lround(std::clamp(v, -9000.0f, 9000.0f) * 4), -32768L, 32767L));
}

}  // namespace

std::vector<std::uint8_t> StoryFile::encode(const StoryRecord& record)
{
    if (record.pieces.size() > kMaxPieces || record.strokes.size() > kMaxStrokes) {
        throw base::ArgumentError("StoryFile.encode()", "Too many pieces or strokes");
    }
    ByteWriter out("StoryFile.encode()");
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
        // A touchable piece of the place gives 3, an untouchable one 2.
        out.u8(static_cast<std::uint8_t>((p.touchable ? 1 : 0) | (p.ofPlace ? 2 : 0)));
    }
    out.u8(record.starterLine ? 1 : 0);
    if (record.starterLine) {
        out.text(*record.starterLine);
    }
    writeStrokes(out, record.strokes);
    return out.take();
}

StoryRecord StoryFile::decode(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes, "StoryFile.decode()");
    in.expect(kMagic, "Not a story file");
    if (in.u16() != kVersion) {
        in.fail("Unknown version");
    }
    if (in.u16() != 0) {
        in.fail("Unknown flags");
    }
    StoryRecord record;
    if (in.flag()) {
        record.placeId = in.text();
    }
    record.placeIndex = in.i32();
    // Only -1 is valid below zero; the upper end depends on the catalogue, so `Story::load` checks
    // it.
    if (record.placeIndex < -1) {
        in.fail("Invalid place index");
    }
    const std::size_t pieces = in.u16();
    if (pieces > kMaxPieces) {
        in.fail("Too many pieces");
    }
    // The shortest piece takes 14 bytes: a length byte, three floats and the flags. With 28 bytes
    // left, a stated count of 4096 reserves room for 2.
    record.pieces.reserve(std::min(pieces, in.left() / 14));
    for (std::size_t i = 0; i < pieces; ++i) {
        PieceRecord p;
        p.sticker = in.text();
        p.x = in.f32();
        p.y = in.f32();
        p.scaleX = in.f32();
        const std::uint8_t flags = in.u8();
        if ((flags & ~3) != 0) {
            in.fail("Unknown piece flags");
        }
        p.touchable = (flags & 1) != 0;
        p.ofPlace = (flags & 2) != 0;
        record.pieces.push_back(std::move(p));
    }
    if (in.flag()) {
        record.starterLine = in.text();
    }
    record.strokes = readStrokes(in);
    if (in.left() != 0) {
        in.fail("Bytes after the end");
    }
    return record;
}

std::optional<StoryRecord> StoryFile::read(const std::string& path)
{
    const auto bytes = shared::readStoredFile(path, kMaxFileBytes, "StoryFile.read()");
    if (!bytes) {
        return std::nullopt;
    }
    return decode(*bytes);
}

std::string StoryFile::temporaryOf(const std::string& path)
{
    return platform::temporaryOf(path);
}

void StoryFile::write(const std::string& path, const StoryRecord& record)
{
    // `encode` runs first, so a record over the caps throws before the file is touched.
    platform::writeWhole(path, encode(record), "StoryFile.write()");
}

void StoryFile::writeStrokes(ByteWriter& out, const std::vector<StrokeRecord>& strokes)
{
    if (strokes.size() > kMaxStrokes) {
        throw base::ArgumentError("StoryFile.encode()", "Too many pieces or strokes");
    }
    std::size_t points = 0;
    out.u32(static_cast<std::uint32_t>(strokes.size()));
    for (const StrokeRecord& s : strokes) {
        points += s.points.size();
        // Counts the points of all strokes so far. A throw here leaves earlier strokes in `out`,
        // so the caller must discard it.
        if (points > kMaxPoints) {
            throw base::ArgumentError("StoryFile.encode()", "Too many points");
        }
        out.u8(s.paint);
        // The clamp keeps the result within 16 bits: 16383 * 4 is 65532. A width of 2.6 is stored
        // as 10 and reads back as 2.5.
        const long width = std::isfinite(s.width) ? std::lround(std::clamp(s.width, 0.0f, 16383.0f) * 4) : 0;
        out.u16(static_cast<std::uint16_t>(width));
        out.u32(static_cast<std::uint32_t>(s.points.size()));
        for (const render::Point& p : s.points) {
            out.i16(quarter(p.x));
            out.i16(quarter(p.y));
        }
    }
}

std::vector<StrokeRecord> StoryFile::readStrokes(ByteReader& in)
{
    std::vector<StrokeRecord> out;
    const std::size_t strokes = in.u32();
    if (strokes > kMaxStrokes) {
        in.fail("Too many strokes");
    }
    std::size_t total = 0;
    // A stroke takes at least 7 bytes: paint, width and point count.
    out.reserve(std::min(strokes, in.left() / 7));
    for (std::size_t i = 0; i < strokes; ++i) {
        StrokeRecord s;
        s.paint = in.u8();
        s.width = static_cast<float>(in.u16()) / 4;
        const std::size_t n = in.u32();
        total += n;
        if (total > kMaxPoints) {
            in.fail("Too many points");
        }
        // Each point takes 4 bytes. Checking them before `reserve` keeps a false count from
        // claiming memory for points that are not there.
        in.need(n * 4);
        s.points.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const float x = static_cast<float>(in.i16()) / 4;
            const float y = static_cast<float>(in.i16()) / 4;
            s.points.push_back({x, y});
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace units::shared::storymaker
