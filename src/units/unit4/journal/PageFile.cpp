#include "units/unit4/journal/PageFile.h"

#include <string_view>

#include "base/Error.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"
#include "velbric/io/IOUtil.h"

namespace units::unit4::journal {

namespace {

using shared::ByteReader;
using shared::ByteWriter;
using shared::storymaker::StoryFile;

constexpr std::string_view kMagic = "KJPG";
constexpr const char* kDecode = "PageFile.decode()";
/// A page is at most this big: the largest snapshot stored flat and a drawing at its caps.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

std::vector<std::uint8_t> pixelBytes(const PhotoRecord& photo)
{
    std::vector<std::uint8_t> out;
    out.reserve(photo.pixels.size() * 4);
    for (const std::uint32_t p : photo.pixels) {
        out.push_back(static_cast<std::uint8_t>(p));
        out.push_back(static_cast<std::uint8_t>(p >> 8));
        out.push_back(static_cast<std::uint8_t>(p >> 16));
        out.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    return out;
}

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
        const PhotoRecord& photo = *record.photo;
        if (photo.width < 1 || photo.height < 1 || photo.width > kMaxSide || photo.height > kMaxSide ||
            photo.pixels.size() != static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height)) {
            throw base::ArgumentError("PageFile.encode()", "Invalid photo size");
        }
        const std::vector<std::uint8_t> packed = velbric::io::IOUtil::deflate(pixelBytes(photo));
        out.u16(static_cast<std::uint16_t>(photo.width));
        out.u16(static_cast<std::uint16_t>(photo.height));
        out.u32(static_cast<std::uint32_t>(packed.size()));
        out.raw(packed);
    }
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
        PhotoRecord photo;
        photo.width = in.u16();
        photo.height = in.u16();
        if (photo.width < 1 || photo.height < 1 || photo.width > kMaxSide || photo.height > kMaxSide) {
            in.fail("Invalid photo size");
        }
        const std::size_t count = static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height);
        const std::span<const std::uint8_t> packed = in.bytes(in.u32());
        const std::vector<std::uint8_t> flat =
            velbric::io::IOUtil::decompress(packed, velbric::io::Compression::Deflate, count * 4, kDecode);
        if (flat.size() != count * 4) {
            in.fail("Photo cut short");
        }
        photo.pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            photo.pixels[i] = static_cast<std::uint32_t>(flat[i * 4]) |
                              (static_cast<std::uint32_t>(flat[i * 4 + 1]) << 8) |
                              (static_cast<std::uint32_t>(flat[i * 4 + 2]) << 16) |
                              (static_cast<std::uint32_t>(flat[i * 4 + 3]) << 24);
        }
        record.photo = std::move(photo);
    }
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
