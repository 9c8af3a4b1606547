/*
 * Round trips, damaged input and disk handling of the file that keeps four canvases of stamps. The
 * tests encode and decode in memory first, then write, replace and erase a real file in a
 * temporary folder. The sample canvases serve all three.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Error.h"
#include "units/shared/ByteFields.h"
#include "units/unit10/activity/CanvasFile.h"

namespace {

using units::unit10::activity::CanvasFile;
using units::unit10::activity::CanvasRecords;
using units::unit10::activity::StampRecord;

CanvasRecords sample()
{
    CanvasRecords c;
    // A negative and a very large coordinate must survive unclamped; canvases 1 and 3 stay empty.
    c[0] = {{"icon_ball", 100, 400}, {"icon_doll_large", -5, 2000000}};
    c[2] = {{"icon_anchor", 512, 384}};
    return c;
}

TEST(CanvasFile, FourCanvasesComeBackAsWrittenAndFourEmptyOnesTakeSixteenBytes)
{
    EXPECT_EQ(CanvasFile::decode(CanvasFile::encode(sample())), sample());
    // An empty canvas is just its 32-bit count, so four take 4 x 4 = 16 bytes.
    EXPECT_EQ(CanvasFile::encode(CanvasRecords{}).size(), 16U);
    auto bytes = CanvasFile::encode(sample());
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_EQ(CanvasFile::decode(bytes), sample()) << "bytes after the fourth canvas are ignored";
}

TEST(CanvasFile, ADamagedFileIsRefusedWithoutTrustingItsCounts)
{
    const auto whole = CanvasFile::encode(sample());
    // Builds one canvas that claims `count` stamps but holds one, followed by three empty
    // canvases.
    auto counted = [](std::int32_t count) {
        units::shared::ByteWriter out("test");
        out.i32(count);
        out.text("icon_ball");
        out.i32(1);
        out.i32(2);
        for (int i = 0; i < 3; ++i) {
            out.i32(0);
        }
        return out.take();
    };
    // The sample's fourth canvas is empty, so dropping the last four bytes removes its count and
    // leaves three canvases.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged{
        {"the last stamp cut short", {whole.begin(), whole.end() - 1}},
        {"a canvas missing", {whole.begin(), whole.end() - 4}},
        {"empty", {}},
        {"a count far beyond the stamps there", counted(0x7FFFFFFF)},
    };
    for (const auto& [what, bytes] : damaged) {
        EXPECT_THROW((void)CanvasFile::decode(bytes), base::Error) << what;
    }
    // A count of 0 or less is an empty canvas.
    units::shared::ByteWriter out("test");
    out.i32(-3);
    for (int i = 0; i < 3; ++i) {
        out.i32(0);
    }
    EXPECT_EQ(CanvasFile::decode(out.take()), CanvasRecords{});
}

TEST(CanvasFile, AFileIsReplacedWholeAndNoFileReadsAsFourEmptyCanvases)
{
    const auto folder = std::filesystem::temp_directory_path() / "canvas_file_test";
    // A file left by an earlier run would break the first read, which expects none.
    std::filesystem::remove_all(folder);
    const auto path = (folder / "units10.activity" / "canvases.dat").string();
    EXPECT_EQ(CanvasFile::read(path), CanvasRecords{});
    CanvasFile::write(path, sample());
    EXPECT_EQ(CanvasFile::read(path), sample());
    CanvasFile::write(path, CanvasRecords{});
    EXPECT_EQ(std::filesystem::file_size(path), 16U);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "units10.activity"), {}), 1)
        << "no temporary file is left beside it";
    CanvasFile::erase(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(folder);
}

}  // namespace
