/*
 * Turns a journal page into bytes and back, and moves those bytes to and from disk. The encoder
 * and the decoder walk the same fields in the same order, with a flag byte before each optional
 * one, so a change to either needs the same change in the other. Reading loads the file under a
 * size cap before decoding it; writing encodes the whole page in memory before the file is
 * touched.
 */
#include "units/unit4/journal/PageFile.h"

#include <string_view>

#include "base/Error.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"

namespace units::unit4::journal {

namespace {

using shared::ByteReader;
using shared::ByteWriter;
using shared::storymaker::StoryFile;

constexpr std::string_view kMagic = "KJPG";
constexpr const char* kDecode = "PageFile.decode()";
/// A page is at most this big: the largest snapshot stored flat and a drawing at its caps.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

std::vector<std::uint8_t> PageFile::encode(const PageRecord& record)
{
    ByteWriter out("PageFile.encode()");
    out.raw(kMagic);
    out.u16(kVersion);
    out.u16(0);
    out.u64(record.stamp);
    out.u8(record.photo ? 1 : 0);
    if (record.photo) {
        shared::writePackedPixels(out, *record.photo, kMaxSide);
    }
    // An empty box still writes its flag, so position alone tells the boxes apart: a sticker in
    // the second box only gives 0, then 1 and its id, then 0.
    for (const auto& sticker : record.stickers) {
        out.u8(sticker ? 1 : 0);
        if (sticker) {
            out.text(*sticker);
        }
    }
    StoryFile::writeStrokes(out, record.strokes);
    return out.take();
}

PageRecord PageFile::decode(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes, kDecode);
    in.expect(kMagic, "Not a journal page");
    if (in.u16() != kVersion) {
        in.fail("Unknown version");
    }
    if (in.u16() != 0) {
        in.fail("Unknown flags");
    }
    PageRecord record;
    record.stamp = in.u64();
    if (in.flag()) {
        record.photo = shared::readPackedPixels(in, kMaxSide, kDecode);
    }
    // Runs over the record's fixed three boxes, which is why the format stores no sticker count.
    for (auto& sticker : record.stickers) {
        if (in.flag()) {
            sticker = in.text();
        }
    }
    record.strokes = StoryFile::readStrokes(in);
    if (in.left() != 0) {
        in.fail("Bytes after the end");
    }
    return record;
}

std::optional<PageRecord> PageFile::read(const std::string& path)
{
    const auto bytes = shared::readStoredFile(path, kMaxFileBytes, "PageFile.read()");
    if (!bytes) {
        return std::nullopt;
    }
    return decode(*bytes);
}

void PageFile::write(const std::string& path, const PageRecord& record)
{
    platform::writeWhole(path, encode(record), "PageFile.write()");
}

}  // namespace units::unit4::journal
