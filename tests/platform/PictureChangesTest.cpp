#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/PictureChanges.h"
#include "platform/PictureConverter.h"

namespace {

using platform::PictureChanges;

constexpr int kW = 37;  // Odd: chroma covers one pixel more.
constexpr int kH = 70;  // Five bands, the last one short.
constexpr int kCw = (kW + 1) / 2;
constexpr int kCh = (kH + 1) / 2;

struct Picture {
    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(std::size_t{kW} * kH);
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(std::size_t{kCw} * kCh);
    std::vector<std::uint8_t> v = std::vector<std::uint8_t>(std::size_t{kCw} * kCh);
    [[nodiscard]] platform::PictureConverter::Planes planes() const
    {
        return {{y.data(), u.data(), v.data()}, {kW, kCw, kCw}};
    }
};

Picture noise(unsigned seed)
{
    std::mt19937 random(seed);
    Picture p;
    for (auto* plane : {&p.y, &p.u, &p.v}) {
        for (auto& sample : *plane) {
            sample = static_cast<std::uint8_t>(random() % 256);
        }
    }
    return p;
}

std::vector<std::uint8_t> converted(const Picture& p)
{
    platform::PictureConverter converter;
    std::vector<std::uint8_t> rgba(std::size_t{kW} * kH * 4);
    converter.convert(p.planes(), kW, kH, false, false, rgba.data());
    return rgba;
}

TEST(PictureChangesTest, BandsLeftOutConvertToTheSameRows)
{
    // One sample changed at a time. The bands found are the expected ones (a chroma row reaches
    // one pixel row above and below the two it covers), and every band left out converts to the
    // same pixels as before: its rows need not be sent again.
    struct Case {
        const char* what;
        int plane, x, row;
        std::vector<std::uint8_t> bands;
    };
    const Case kCases[] = {
        {"nothing", -1, 0, 0, {0, 0, 0, 0, 0}},
        {"light, row 20", 0, 5, 20, {0, 1, 0, 0, 0}},
        {"light, last row", 0, 36, 69, {0, 0, 0, 0, 1}},
        {"U, chroma row 8: pixel rows 15 to 18", 1, 3, 8, {1, 1, 0, 0, 0}},
        {"V, chroma row 16: pixel rows 31 to 34", 2, 18, 16, {0, 1, 1, 0, 0}},
        {"V, chroma row 7: pixel rows 13 to 16", 2, 0, 7, {1, 1, 0, 0, 0}},
        {"U, first chroma row", 1, 0, 0, {1, 0, 0, 0, 0}},
        {"U, last chroma row", 1, 10, kCh - 1, {0, 0, 0, 0, 1}},
    };
    const Picture before = noise(1);
    const std::vector<std::uint8_t> rgbaBefore = converted(before);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Picture after = before;
        if (c.plane >= 0) {
            auto& plane = c.plane == 0 ? after.y : c.plane == 1 ? after.u : after.v;
            const int width = c.plane == 0 ? kW : kCw;
            auto& sample = plane[static_cast<std::size_t>(c.row) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(c.x)];
            sample = static_cast<std::uint8_t>(sample ^ 0x80);
        }
        PictureChanges changes;
        std::vector<std::uint8_t> bands;
        changes.compare(before.planes(), kW, kH, false, false, bands);
        EXPECT_TRUE(bands.empty()) << "the first picture is all new";
        changes.compare(after.planes(), kW, kH, false, false, bands);
        EXPECT_EQ(bands, c.bands);
        const std::vector<std::uint8_t> rgbaAfter = converted(after);
        for (int row = 0; row < kH; ++row) {
            const auto band = static_cast<std::size_t>(row / PictureChanges::kBandRows);
            const auto from = static_cast<std::ptrdiff_t>(row) * kW * 4;
            const bool same = std::equal(rgbaBefore.begin() + from, rgbaBefore.begin() + from + std::ptrdiff_t{kW} * 4,
                                         rgbaAfter.begin() + from);
            if (band < bands.size() && bands[band] == 0) {
                EXPECT_TRUE(same) << "row " << row << " changed in a band left out";
            }
        }
    }
}

TEST(PictureChangesTest, APictureThatFollowsNoneIsAllNew)
{
    const Picture a = noise(2);
    const Picture b = noise(3);
    PictureChanges changes;
    std::vector<std::uint8_t> bands;
    changes.compare(a.planes(), kW, kH, false, false, bands);
    changes.compare(b.planes(), kW, kH, false, false, bands);
    EXPECT_EQ(bands, std::vector<std::uint8_t>(5, 1));
    changes.compare(b.planes(), kW, kH, true, false, bands);
    EXPECT_TRUE(bands.empty()) << "other colours";
    changes.compare(b.planes(), kW, kH, true, false, bands);
    EXPECT_EQ(bands, std::vector<std::uint8_t>(5, 0));
    changes.compare(b.planes(), kW, kH - 2, true, false, bands);
    EXPECT_TRUE(bands.empty()) << "another size";
    changes.forget();
    changes.compare(b.planes(), kW, kH - 2, true, false, bands);
    EXPECT_TRUE(bands.empty()) << "after a seek";
}

}  // namespace
