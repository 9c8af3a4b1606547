/*
 * Encodes a small banded picture with the content compiler, then reads the same bytes through the
 * engine's texture class, so writer and reader are held to one file format. Colours are compared
 * within a tolerance because block compression is lossy. Altered copies of the valid file must
 * then make the reader throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CompressedTexture.h"
#include "Image.h"
#include "base/Error.h"
#include "render/CompressedTexture.h"

namespace {

/// RGB 5:6:5 back to 8 bits a channel.
std::array<int, 3> rgb(std::uint16_t c)
{
    // Integer division truncates, yet the ends stay exact: 31 * 255 / 31 gives 255, while 16 gives
    // 131.
    return {((c >> 11) & 31) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31};
}

TEST(CompressedTextureTest, APictureWrittenByTheCompilerDecodesToItsColoursAndBadFilesAreRefused)
{
    // Four bands of 8 x 2 pixels: red, green, blue, and a grey half transparent (drawn opaque).
    content::Image image(8, 8);
    const std::array<std::array<int, 4>, 4> bands{
        {{230, 40, 40, 255}, {40, 200, 60, 255}, {30, 60, 220, 255}, {128, 128, 128, 90}}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 4; ++c) {
                image.rgba[static_cast<std::size_t>((y * 8 + x) * 4 + c)] =
                    static_cast<std::uint8_t>(bands[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(c)]);
            }
        }
    }
    const auto file = content::compressedTextureFile(image);
    // A 14-byte header, then four blocks of 4 x 4 pixels at 8 bytes each: 46 bytes in all.
    ASSERT_EQ(file.size(), 14U + 4 * 8);
    const auto texture = render::CompressedTexture::fromFile(file);
    EXPECT_EQ(texture->nativeWidth(), 8);
    EXPECT_TRUE(texture->opaque());
    std::vector<std::uint16_t> pixels;
    render::CompressedTexture::decode(8, 8, std::span(file).subspan(14), pixels);
    for (int y = 0; y < 8; ++y) {
        // Column 5 lies in the right-hand blocks; a row has one colour, so one sample per row is
        // enough.
        const auto got = rgb(pixels[static_cast<std::size_t>(y * 8 + 5)]);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[static_cast<std::size_t>(c)],
                        bands[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(c)], 12)
                << "row " << y << " channel " << c;
        }
    }

    EXPECT_THROW(content::compressedTextureFile(content::Image(6, 8)), std::runtime_error);
    auto shortened = file;
    shortened.resize(shortened.size() - 1);
    auto relabelled = file;
    relabelled[5] = 7;
    auto oversized = file;
    oversized[6] = 0x7F;  // A width that its blocks do not fill.
    // Ten bytes cannot even hold the 14-byte header.
    for (const auto& bad : {shortened, relabelled, oversized, std::vector<std::uint8_t>(10, 0)}) {
        EXPECT_THROW(render::CompressedTexture::fromFile(bad), base::Error);
    }
}

}  // namespace
