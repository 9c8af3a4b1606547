/*
 * Feeds pairs of YUV pictures to a comparison that flags changed cells of 64 by 16 pixels, then
 * checks that turning flags into rectangles covers what has to be sent again. Each expected cell
 * list is written by hand, and the first test also converts both pictures to RGBA and demands
 * equal pixels wherever a cell is unflagged. The comparison keeps state between calls, so the
 * order of the calls decides the result: an empty list means there is no picture to compare with,
 * while a list of zeros means that nothing changed. The rectangle step is static and depends on
 * its arguments alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/PictureChanges.h"
#include "platform/PictureConverter.h"

namespace {

using platform::PictureChanges;
using Area = PictureChanges::Area;

constexpr int kW = 165;  // Three columns of cells, the last 37 pixels wide; odd: chroma covers one pixel more.
constexpr int kH = 70;   // Five bands, the last one short.
constexpr int kColumns = 3;
constexpr int kBands = 5;
// Rounded up, so an odd edge still has its chroma sample: 165 pixels need 83 samples and 70 rows
// need 35. Rounding down would leave pixel column 164 without colour.
constexpr int kCw = (kW + 1) / 2;
constexpr int kCh = (kH + 1) / 2;

// The three planes are packed without padding, so each stride equals its plane's width. The
// pointers that planes() gives belong to these vectors and hold only while the picture lives and
// its vectors are not resized.
struct Picture {
    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(std::size_t{kW} * kH);
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(std::size_t{kCw} * kCh);
    std::vector<std::uint8_t> v = std::vector<std::uint8_t>(std::size_t{kCw} * kCh);
    [[nodiscard]] platform::PictureConverter::Planes planes() const
    {
        return {{y.data(), u.data(), v.data()}, {kW, kCw, kCw}};
    }
};

// The seed fixes every sample, because the standard defines the sequence of mt19937; the planes
// must be filled in this order to get the same picture again.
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

// A new converter for each picture, so nothing carries over from the one before. The two flags are
// the same as in the compare calls of the test that uses this, and the result has four bytes a
// pixel with no gap between rows.
std::vector<std::uint8_t> converted(const Picture& p)
{
    platform::PictureConverter converter;
    std::vector<std::uint8_t> rgba(std::size_t{kW} * kH * 4);
    converter.convert(p.planes(), kW, kH, false, false, rgba.data());
    return rgba;
}

/// Cells flagged at the given (band, column) places.
std::vector<std::uint8_t> cellsAt(std::initializer_list<std::pair<int, int>> places, int columns = kColumns,
                                  int bands = kBands)
{
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(bands));
    for (const auto& [band, column] : places) {
        // Cells lie band after band: with three columns, band 2 and column 1 are at 2 * 3 + 1 = 7.
        // A place outside the grid throws here instead of writing beyond the list.
        cells.at(static_cast<std::size_t>(band) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)) = 1;
    }
    return cells;
}

TEST(PictureChangesTest, CellsLeftOutConvertToTheSamePixels)
{
    // One sample changed at a time. The cells found are the expected ones (a chroma sample
    // reaches one pixel beyond the two by two it covers, so across a band's or a column's edge),
    // and every cell left out converts to the same pixels as before: it need not be sent again.
    struct Case {
        const char* what;
        int plane, x, row;
        std::vector<std::uint8_t> cells;
    };
    // Chroma sample n covers pixels 2n and 2n + 1 and reaches from 2n - 1 to 2n + 2. Chroma row 8
    // thus touches pixel rows 15 to 18, and since band 0 ends with row 15, bands 0 and 1 are both
    // expected. Sample 40 reaches pixels 79 to 82, all within column 1. A light sample touches its
    // own pixel's cell alone.
    const Case kCases[] = {
        {"nothing", -1, 0, 0, cellsAt({})},
        {"light, row 20, column 70", 0, 70, 20, cellsAt({{1, 1}})},
        {"light, last row and pixel", 0, kW - 1, kH - 1, cellsAt({{4, 2}})},
        {"light, last pixel of a column", 0, 63, 0, cellsAt({{0, 0}})},
        {"U, chroma row 8: pixel rows 15 to 18", 1, 3, 8, cellsAt({{0, 0}, {1, 0}})},
        {"V, chroma row 16: pixel rows 31 to 34", 2, 50, 16, cellsAt({{1, 1}, {2, 1}})},
        {"V, chroma row 7: pixel rows 13 to 16", 2, 0, 7, cellsAt({{0, 0}, {1, 0}})},
        {"U, first chroma row", 1, 0, 0, cellsAt({{0, 0}})},
        {"U, last chroma row", 1, 10, kCh - 1, cellsAt({{4, 0}})},
        {"U, first sample of a column: pixels 63 to 66", 1, 32, 5, cellsAt({{0, 0}, {0, 1}})},
        {"V, last sample of a column: pixels 61 to 64", 2, 31, 5, cellsAt({{0, 0}, {0, 1}})},
        {"U, inside a column: pixels 79 to 82", 1, 40, 5, cellsAt({{0, 1}})},
        {"V, last chroma sample: pixels 163 to 165", 2, kCw - 1, 20, cellsAt({{2, 2}})},
    };
    const Picture before = noise(1);
    const std::vector<std::uint8_t> rgbaBefore = converted(before);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Picture after = before;
        // Plane -1 leaves the copy as it was, for the case in which no cell may be flagged.
        if (c.plane >= 0) {
            auto& plane = c.plane == 0 ? after.y : c.plane == 1 ? after.u : after.v;
            const int width = c.plane == 0 ? kW : kCw;
            auto& sample = plane[static_cast<std::size_t>(c.row) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(c.x)];
            // Flipping the top bit moves the sample by 128 whatever the noise put there, for
            // example 0x10 to 0x90, so the change cannot come out as none.
            sample = static_cast<std::uint8_t>(sample ^ 0x80);
        }
        // New for each case: the first compare has nothing before it and just stores the picture
        // that the second is measured against.
        PictureChanges changes;
        std::vector<std::uint8_t> cells;
        changes.compare(before.planes(), kW, kH, false, false, cells);
        EXPECT_TRUE(cells.empty()) << "the first picture is all new";
        changes.compare(after.planes(), kW, kH, false, false, cells);
        // Stops here on a mismatch, because the loop below indexes this list and needs all 15
        // cells.
        ASSERT_EQ(cells, c.cells);
        const std::vector<std::uint8_t> rgbaAfter = converted(after);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Pixel 70 of row 20 is in band 1 and column 1, so its cell is 1 * 3 + 1 = 4.
                const auto cell = static_cast<std::size_t>((y / PictureChanges::kBandRows) * kColumns +
                                                           x / PictureChanges::kCellPixels);
                const auto at = (static_cast<std::ptrdiff_t>(y) * kW + x) * 4;
                // Flagged cells are skipped, as they may well hold pixels that stayed the same;
                // that no cell is flagged needlessly is settled by the comparison with the
                // expected list.
                if (cells[cell] == 0) {
                    EXPECT_TRUE(
                        std::equal(rgbaBefore.begin() + at, rgbaBefore.begin() + at + 4, rgbaAfter.begin() + at))
                        << "pixel " << x << ", " << y << " changed in a cell left out";
                }
            }
        }
    }
}

TEST(PictureChangesTest, APictureThatFollowsNoneIsAllNew)
{
    const Picture a = noise(2);
    const Picture b = noise(3);
    PictureChanges changes;
    std::vector<std::uint8_t> cells;
    changes.compare(a.planes(), kW, kH, false, false, cells);
    changes.compare(b.planes(), kW, kH, false, false, cells);
    // Two unrelated noise pictures differ in every cell, so all 15 are flagged, yet the list is
    // not empty: the sizes and colour flags match.
    EXPECT_EQ(cells, std::vector<std::uint8_t>(std::size_t{kColumns} * kBands, 1));
    // The samples are the same as in the call before, but a changed colour flag alters the
    // converted pixels, so the earlier picture no longer counts.
    changes.compare(b.planes(), kW, kH, true, false, cells);
    EXPECT_TRUE(cells.empty()) << "other colours";
    // The call before was stored although it had no match, so this one finds an equal picture and
    // gives 15 zeros.
    changes.compare(b.planes(), kW, kH, true, false, cells);
    EXPECT_EQ(cells, std::vector<std::uint8_t>(std::size_t{kColumns} * kBands, 0));
    // 68 rows still make five bands, so it is the picture's size that must match and not merely
    // the number of cells.
    changes.compare(b.planes(), kW, kH - 2, true, false, cells);
    EXPECT_TRUE(cells.empty()) << "another size";
}

TEST(PictureChangesTest, ChangedCellsBecomeFewRectanglesThatHoldThemAll)
{
    // A 165 x 70 picture: columns of 64, 64 and 37 pixels, bands of 16 rows and a last of 6.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> cells;
        std::vector<Area> areas;
    };
    // An area is left, top, right and bottom, the last two exclusive and cut to the picture: band
    // 4, column 2 would end at 192 and 80 but ends at 165 and 70. A list that is empty, or has 10
    // cells where 15 are due, gives the whole picture. A bounding box may take in unflagged cells,
    // as the gap between the arms of the U.
    const Case kCases[] = {
        {"nothing changed", cellsAt({}), {}},
        {"follows no picture", {}, {{0, 0, kW, kH}}},
        {"cells of another picture", cellsAt({{0, 0}}, 2), {{0, 0, kW, kH}}},
        {"one cell, cut at the edges", cellsAt({{4, 2}}), {{128, 64, kW, kH}}},
        {"a run in a band", cellsAt({{1, 0}, {1, 1}}), {{0, 16, 128, 32}}},
        {"a figure going down and right: its bounding box",
         cellsAt({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}),
         {{0, 0, kW, 48}}},
        {"two figures side by side", cellsAt({{0, 0}, {1, 0}, {0, 2}, {1, 2}}), {{0, 0, 64, 32}, {128, 0, kW, 32}}},
        {"two figures, one above the other", cellsAt({{0, 1}, {2, 1}}), {{64, 0, 128, 16}, {64, 32, 128, 48}}},
        {"corners that only touch stay apart", cellsAt({{0, 0}, {1, 1}}), {{0, 0, 64, 16}, {64, 16, 128, 32}}},
        {"a U: two arms that a later band joins",
         cellsAt({{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}),
         {{0, 0, kW, 48}}},
    };
    // Shared by all the cases, so an area left over from the case before would show up as a
    // difference.
    std::vector<Area> areas;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PictureChanges::areas(c.cells, kW, kH, areas);
        EXPECT_EQ(areas, c.areas);
    }
}

}  // namespace
