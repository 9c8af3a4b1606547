/*
 * Encodes a picture as DXT1 blocks and puts a small header before them. The size check comes
 * first, as the blocks cover 4 x 4 pixels and the header keeps each side in 16 bits.
 */
#include "CompressedTexture.h"

#include <squish.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace content {

Bytes compressedTextureFile(const Image& image)
{
    if (image.width % 4 != 0 || image.height % 4 != 0 || image.width > 4096 || image.height > 4096) {
        throw std::runtime_error("a compressed texture's size must be a multiple of 4 up to 4096, not " +
                                 std::to_string(image.width) + " x " + std::to_string(image.height));
    }
    // DXT1 can mark pixels as transparent, and squish does so where alpha is low. Full alpha on a
    // copy prevents that and leaves the caller's picture alone.
    std::vector<std::uint8_t> opaque = image.rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    const int flags = squish::kDxt1 | squish::kColourClusterFit;
    // DXT1 takes 8 bytes per block: 64 x 32 pixels make 128 blocks, 1024 bytes.
    std::vector<std::uint8_t> blocks(
        static_cast<std::size_t>(squish::GetStorageRequirements(image.width, image.height, flags)));
    squish::CompressImage(opaque.data(), image.width, image.height, blocks.data(), flags);
    ByteWriter w;
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("KTEX"), 4));
    w.u8(1);
    w.u8(1);
    w.u16(static_cast<unsigned>(image.width));
    w.u16(static_cast<unsigned>(image.height));
    w.u32(static_cast<std::uint32_t>(blocks.size()));
    w.bytes(blocks);
    return w.take();
}

}  // namespace content
