/*
 * Keeps the one installed photo library and turns pixels into PNG bytes with zlib.
 * `addToPhotoLibrary` checks the picture, passes it to the library if that can take it, and writes
 * the resulting name to the journal either way. `encodePng` is independent of the installed
 * library: it builds the raw rows, compresses them and wraps the result in chunks.
 */
#include "platform/PhotoLibrary.h"

#include <zlib.h>

#include <array>
#include <string_view>

#include "base/Error.h"
#include "platform/Journal.h"

namespace platform {

namespace {

std::unique_ptr<PhotoLibrary>& installed()
{
    static std::unique_ptr<PhotoLibrary> library;
    return library;
}

void checkPicture(std::string_view where, const Pixels& picture)
{
    // Widening before the multiplication avoids `int` overflow. A 2x3 picture must have exactly 24
    // bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        throw base::ArgumentError(where, "Invalid picture",
                                  std::to_string(picture.width) + "x" + std::to_string(picture.height));
    }
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Highest byte first, as PNG requires: 0x01020304 becomes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& body)
{
    // The length counts the body alone, while the checksum covers type and body but not the
    // length.
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool canAddToPhotoLibrary()
{
    return installed() && installed()->canAdd();
}

void addToPhotoLibrary(const Pixels& picture)
{
    checkPicture("PhotoLibrary.add()", picture);
    // This name is noted when no library takes the picture.
    std::string name = "picture";
    if (installed() && installed()->canAdd()) {
        name = installed()->add(picture);
    }
    journal::note("photo", name);
}

void setPhotoLibrary(std::unique_ptr<PhotoLibrary> library)
{
    // Destroys the library installed before, so pointers got earlier from `photoLibrary()` become
    // invalid.
    installed() = std::move(library);
}

PhotoLibrary* photoLibrary()
{
    return installed().get();
}

std::vector<std::uint8_t> encodePng(const Pixels& picture)
{
    checkPicture("PhotoLibrary.encodePng()", picture);
    const auto w = static_cast<std::size_t>(picture.width);
    const auto h = static_cast<std::size_t>(picture.height);
    // Each row: filter type 0 (none), then the row's RGBA bytes.
    std::vector<std::uint8_t> raw;
    raw.reserve(h * (w * 4 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = picture.rgba.data() + y * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    // `packedSize` goes in as the buffer's capacity and comes back as the bytes written, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        throw base::Error("PhotoLibrary.encodePng()", "Cannot compress the picture");
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, not interlaced.
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace platform
