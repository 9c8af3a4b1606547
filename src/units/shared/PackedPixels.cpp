/*
 * Packs a picture into a deflated record and rebuilds it. Both directions share one side check,
 * and reading makes it before inflating, since the sides set how many bytes the inflation may
 * yield.
 */
#include "units/shared/PackedPixels.h"

#include "base/Error.h"
#include "velbric/io/IOUtil.h"

namespace units::shared {

namespace {

bool validSide(int side, int maxSide)
{
    return side >= 1 && side <= maxSide;
}

}  // namespace

void writePackedPixels(ByteWriter& out, const PackedPixels& picture, int maxSide)
{
    // The sides are checked before the product, so a negative one never reaches the cast to
    // std::size_t.
    if (!validSide(picture.width, maxSide) || !validSide(picture.height, maxSide) ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        throw base::ArgumentError("writePackedPixels()", "Invalid picture size");
    }
    ByteWriter flat("writePackedPixels()");
    for (const std::uint32_t p : picture.pixels) {
        flat.u32(p);
    }
    const std::vector<std::uint8_t> packed = velbric::io::IOUtil::deflate(flat.take());
    // A u16 holds a side up to 65535, so `maxSide` must not be larger.
    out.u16(static_cast<std::uint16_t>(picture.width));
    out.u16(static_cast<std::uint16_t>(picture.height));
    out.u32(static_cast<std::uint32_t>(packed.size()));
    out.raw(packed);
}

PackedPixels readPackedPixels(ByteReader& in, int maxSide, const char* who)
{
    PackedPixels picture;
    picture.width = in.u16();
    picture.height = in.u16();
    if (!validSide(picture.width, maxSide) || !validSide(picture.height, maxSide)) {
        in.fail("Invalid picture size");
    }
    // A 100 x 50 picture has 5000 pixels, so the inflated data must be exactly 20000 bytes; a
    // shorter result fails below, before any pixel is read.
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    const std::span<const std::uint8_t> packed = in.bytes(in.u32());
    const std::vector<std::uint8_t> flat =
        velbric::io::IOUtil::decompress(packed, velbric::io::Compression::Deflate, count * 4, who, count * 4);
    if (flat.size() != count * 4) {
        in.fail("Picture cut short");
    }
    ByteReader pixels(flat, who);
    picture.pixels.resize(count);
    for (std::uint32_t& p : picture.pixels) {
        p = pixels.u32();
    }
    return picture;
}

}  // namespace units::shared
