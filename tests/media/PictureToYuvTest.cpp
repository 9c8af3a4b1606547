/*
 * Converts small 16 by 8 pictures with PictureToYuv and checks the three planes: known colours
 * against fixed values, one mixed block against its mean, and a series of single-pixel changes
 * against fresh conversions. A Picture keeps its converter and planes from one convert() to the
 * next, so whatever the converter carries over between pictures is tested too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "media/PictureToYuv.h"

using namespace content::media;

namespace {

/// A picture of blue-green-red-alpha bytes with its three planes, converted by one converter.
struct Picture {
    // A row is 64 bytes of pixels and 8 of padding, 72 in all; a converter that took width * 4 as
    // the stride would read the wrong pixels from the second row on.
    static constexpr int kWidth = 16, kHeight = 8, kStride = kWidth * 4 + 8;  // rows padded, as Cairo may
    std::vector<std::uint8_t> bgra = std::vector<std::uint8_t>(std::size_t{kStride} * kHeight, 0xff);
    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight);
    // One chroma sample stands for a block of 2 by 2 pixels, so each chroma plane is 8 by 4, 32
    // bytes.
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight / 4);
    std::vector<std::uint8_t> v = std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight / 4);
    PictureToYuv converter{kWidth, kHeight};

    void paint(int x, int y0, std::array<std::uint8_t, 3> rgb)
    {
        // Pixel (2, 2) starts at byte 2 * 72 + 2 * 4 = 152.
        std::uint8_t* p = bgra.data() + (std::ptrdiff_t{y0} * kStride + std::ptrdiff_t{x} * 4);
        p[0] = rgb[2], p[1] = rgb[1], p[2] = rgb[0], p[3] = 0xff;
    }
    void fill(std::array<std::uint8_t, 3> rgb)
    {
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x) {
                paint(x, row, rgb);
            }
        }
    }
    void convert()
    {
        converter.convert(bgra.data(), kStride, {y.data(), u.data(), v.data(), kWidth, kWidth / 2, kWidth / 2});
    }
};

TEST(PictureToYuvTest, ColoursGiveTheirStudioRangeValues)
{
    struct Case {
        std::array<std::uint8_t, 3> rgb;
        int y, u, v;
    };
    // BT.601, luma 16-235 and chroma 16-240.
    constexpr std::array kCases{
        Case{{255, 255, 255}, 235, 128, 128}, Case{{0, 0, 0}, 16, 128, 128},   Case{{255, 0, 0}, 81, 90, 240},
        Case{{0, 255, 0}, 145, 54, 34},       Case{{0, 0, 255}, 41, 240, 110}, Case{{128, 128, 128}, 126, 128, 128},
    };
    for (const Case& c : kCases) {
        Picture p;
        p.fill(c.rgb);
        p.convert();
        // Luma 37 is column 5 of row 2, and chroma 5 covers columns 10 and 11 of rows 0 and 1. The
        // picture is all one colour, so any sample would do.
        EXPECT_EQ(p.y[37], c.y) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
        EXPECT_EQ(p.u[5], c.u) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
        EXPECT_EQ(p.v[5], c.v) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
    }
}

TEST(PictureToYuvTest, ABlocksChromaIsTheMeanOfItsFourPixelsAndItsLumaStaysSharp)
{
    Picture p;
    p.fill({0, 0, 0});
    p.paint(2, 2, {255, 255, 255});
    p.paint(3, 3, {255, 0, 0});
    p.convert();
    EXPECT_EQ(p.y[2 * Picture::kWidth + 2], 235);
    EXPECT_EQ(p.y[2 * Picture::kWidth + 3], 16);
    EXPECT_EQ(p.y[3 * Picture::kWidth + 3], 81);
    // One block of a white, a red and two blacks; its neighbours stay black.
    EXPECT_EQ(p.u[1 * 8 + 1], 119);
    // The block covers columns 2 and 3 of rows 2 and 3. Its V is (128 + 240 + 128 + 128) / 4 =
    // 156; its U, with red at 90, comes to about 118.5 and rounds to 119.
    EXPECT_EQ(p.v[1 * 8 + 1], 156);
    EXPECT_EQ(p.u[1 * 8 + 2], 128);
    EXPECT_EQ(p.v[1 * 8 + 0], 128);
}

TEST(PictureToYuvTest, ChangesAnywhereGiveWhatAWholeConversionGives)
{
    // A film's next pictures change at the edges, at odd places and in both rows of a block: converted as
    // changes they must equal the same pictures converted whole.
    struct Change {
        int x, y;
        std::array<std::uint8_t, 3> rgb;
    };
    // The places take in all four corners, both sides of the middle, and rows 1 and 2 of column 9,
    // which touch but belong to different chroma blocks.
    constexpr std::array kChanges{
        Change{0, 0, {200, 10, 30}},   Change{15, 7, {5, 250, 90}},  Change{7, 3, {90, 90, 255}},
        Change{8, 4, {1, 2, 3}},       Change{15, 0, {255, 255, 0}}, Change{0, 7, {30, 60, 90}},
        Change{9, 1, {255, 255, 255}}, Change{9, 2, {10, 200, 10}},
    };
    Picture changing;
    for (int row = 0; row < Picture::kHeight; ++row) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            // Neighbouring pixels all differ, so a sample taken from the wrong place shows. The
            // largest values, 15 * 16 = 240 and 7 * 30 = 210, still fit a byte.
            changing.paint(x, row, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(row * 30), 99});
        }
    }
    changing.convert();
    for (const Change& c : kChanges) {
        changing.paint(c.x, c.y, c.rgb);
        changing.convert();
        Picture whole;
        // Only the pixels are copied: the new Picture has its own unused converter and zeroed
        // planes, so nothing from earlier conversions can reach the expected result.
        whole.bgra = changing.bgra;
        whole.convert();
        // The changes build on one another in the same planes, so the test stops at the first
        // mismatch, which names the change that caused it.
        ASSERT_EQ(changing.y, whole.y) << "after a change at " << c.x << "," << c.y;
        ASSERT_EQ(changing.u, whole.u) << "after a change at " << c.x << "," << c.y;
        ASSERT_EQ(changing.v, whole.v) << "after a change at " << c.x << "," << c.y;
    }
}

}  // namespace
