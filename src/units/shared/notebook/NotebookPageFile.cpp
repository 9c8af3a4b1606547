#include "units/shared/notebook/NotebookPageFile.h"

#include <string_view>

#include "base/Error.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"
#include "velbric/io/IOUtil.h"

namespace units::shared::notebook {

namespace {

constexpr std::string_view kMagic = "KNPG";
constexpr const char* kEncode = "NotebookPageFile.encode()";
constexpr const char* kDecode = "NotebookPageFile.decode()";
constexpr std::uint8_t kErase = 1;
constexpr std::uint8_t kStrokeStart = 2;
/// A stamp's bytes in the file.
constexpr std::size_t kStampBytes = 17;
/// A page is at most this big: the largest photo stored flat, a drawing and a recording at their caps.
constexpr std::uintmax_t kMaxFileBytes = 40u << 20;

bool validSide(int side)
{
    return side >= 1 && side <= NotebookPageFile::kMaxSide;
}

}  // namespace

std::vector<std::uint8_t> NotebookPageFile::encode(const PageRecord& record)
{
    ByteWriter out(kEncode);
    out.raw(kMagic);
    out.u16(kVersion);
    out.u16(0);
    out.u8(record.photo ? 1 : 0);
    if (record.photo) {
        const PagePhoto& photo = *record.photo;
        if (!validSide(photo.width) || !validSide(photo.height) ||
            photo.pixels.size() != static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height)) {
            throw base::ArgumentError(kEncode, "Invalid photo size");
        }
        ByteWriter flat(kEncode);
        for (const std::uint32_t p : photo.pixels) {
            flat.u32(p);
        }
        const std::vector<std::uint8_t> packed = velbric::io::IOUtil::deflate(flat.take());
        out.u16(static_cast<std::uint16_t>(photo.width));
        out.u16(static_cast<std::uint16_t>(photo.height));
        out.u32(static_cast<std::uint32_t>(packed.size()));
        out.raw(packed);
    }
    if (record.drawing.size() > kMaxStamps) {
        throw base::ArgumentError(kEncode, "Too many stamps");
    }
    out.u32(static_cast<std::uint32_t>(record.drawing.size()));
    for (const PageStamp& s : record.drawing) {
        out.f32(s.x);
        out.f32(s.y);
        out.u32(s.colour & 0xFFFFFFU);
        out.f32(s.scale);
        out.u8(static_cast<std::uint8_t>((s.erase ? kErase : 0) | (s.strokeStart ? kStrokeStart : 0)));
    }
    if (record.recording.size() > kMaxRecording) {
        throw base::ArgumentError(kEncode, "Recording too long");
    }
    out.u32(static_cast<std::uint32_t>(record.recording.size()));
    out.raw(record.recording);
    return out.take();
}

PageRecord NotebookPageFile::decode(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes, kDecode);
    in.expect(kMagic, "Not a notebook page");
    if (in.u16() != kVersion) {
        in.fail("Unknown version");
    }
    if (in.u16() != 0) {
        in.fail("Unknown flags");
    }
    PageRecord record;
    if (in.flag()) {
        PagePhoto photo;
        photo.width = in.u16();
        photo.height = in.u16();
        if (!validSide(photo.width) || !validSide(photo.height)) {
            in.fail("Invalid photo size");
        }
        const std::size_t count = static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height);
        const std::span<const std::uint8_t> packed = in.bytes(in.u32());
        const std::vector<std::uint8_t> flat =
            velbric::io::IOUtil::decompress(packed, velbric::io::Compression::Deflate, count * 4, kDecode);
        if (flat.size() != count * 4) {
            in.fail("Photo cut short");
        }
        ByteReader pixels(flat, kDecode);
        photo.pixels.resize(count);
        for (std::uint32_t& p : photo.pixels) {
            p = pixels.u32();
        }
        record.photo = std::move(photo);
    }
    const std::uint32_t stamps = in.u32();
    if (stamps > kMaxStamps) {
        in.fail("Too many stamps");
    }
    in.need(static_cast<std::size_t>(stamps) * kStampBytes);
    record.drawing.resize(stamps);
    for (PageStamp& s : record.drawing) {
        s.x = in.f32();
        s.y = in.f32();
        s.colour = in.u32();
        s.scale = in.f32();
        const std::uint8_t bits = in.u8();
        if (s.colour > 0xFFFFFFU || (bits & ~(kErase | kStrokeStart)) != 0) {
            in.fail("Invalid stamp");
        }
        s.erase = (bits & kErase) != 0;
        s.strokeStart = (bits & kStrokeStart) != 0;
    }
    const std::uint32_t recording = in.u32();
    if (recording > kMaxRecording) {
        in.fail("Recording too long");
    }
    const std::span<const std::uint8_t> voice = in.bytes(recording);
    record.recording.assign(voice.begin(), voice.end());
    if (in.left() != 0) {
        in.fail("Bytes after the end");
    }
    return record;
}

std::optional<PageRecord> NotebookPageFile::read(const std::string& path)
{
    const auto bytes = readStoredFile(path, kMaxFileBytes, "NotebookPageFile.read()");
    if (!bytes) {
        return std::nullopt;
    }
    return decode(*bytes);
}

void NotebookPageFile::write(const std::string& path, const PageRecord& record)
{
    platform::writeWhole(path, encode(record), "NotebookPageFile.write()");
}

}  // namespace units::shared::notebook
