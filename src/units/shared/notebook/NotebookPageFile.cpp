/*
 * Turns a page record into one run of bytes and back, and loads or stores it by path. Encoding
 * writes header, photo, stamps and recording in the order in which decoding reads them, so the two
 * must change together. Both sides apply the same caps on photo side, stamp count and recording
 * length. Loading passes the stored bytes through the decoder, and storing encodes the record
 * first.
 */
#include "units/shared/notebook/NotebookPageFile.h"

#include <string_view>

#include "base/Error.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"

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

}  // namespace

std::vector<std::uint8_t> NotebookPageFile::encode(const PageRecord& record)
{
    ByteWriter out(kEncode);
    out.raw(kMagic);
    out.u16(kVersion);
    out.u16(0);
    out.u8(record.photo ? 1 : 0);
    if (record.photo) {
        writePackedPixels(out, *record.photo, kMaxSide);
    }
    if (record.drawing.size() > kMaxStamps) {
        throw base::ArgumentError(kEncode, "Too many stamps");
    }
    out.u32(static_cast<std::uint32_t>(record.drawing.size()));
    for (const PageStamp& s : record.drawing) {
        out.f32(s.x);
        out.f32(s.y);
        // The top byte is dropped because decode() refuses colours above 0xFFFFFF: 0xFF102030 is
        // stored as 0x102030.
        out.u32(s.colour & 0xFFFFFFU);
        out.f32(s.scale);
        // An erasing stamp that begins a stroke is stored as 1 | 2 = 3, a drawing stamp within a
        // stroke as 0.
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
        record.photo = readPackedPixels(in, kMaxSide, kDecode);
    }
    const std::uint32_t stamps = in.u32();
    if (stamps > kMaxStamps) {
        in.fail("Too many stamps");
    }
    // Comes before the resize, so a false count fails before memory is set aside for it: 1000
    // stamps need 1000 * 17 = 17000 bytes, each being four 4-byte fields and one byte of bits.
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
    // The span owns nothing, so its bytes are copied into the record, which outlives the buffer
    // that read() decodes from.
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
    // The record is encoded before writeWhole() is entered, so one that exceeds a cap throws with
    // the stored page untouched.
    platform::writeWhole(path, encode(record), "NotebookPageFile.write()");
}

}  // namespace units::shared::notebook
