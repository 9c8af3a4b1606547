/*
 * Checks that a notebook page comes back from storage unchanged and that bad data is turned away.
 * The first two tests stay in memory: NotebookPageFile encodes a record to bytes, and its decode
 * throws base::Error on what it refuses. The last two go through SensePage and files in the
 * stage's folder, where a damaged file loads as an empty page instead of throwing. Pages are found
 * by folder and tag, so a second SensePage with the same tag shows what was really stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/WholeFile.h"
#include "units/shared/notebook/NotebookPageFile.h"
#include "units/shared/notebook/SensePage.h"
#include "units/support/PageFileStage.h"
#include "velbric/display/BitmapData.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::notebook;

// The damage test counts its offsets back from the end, so they hold only while this record ends
// in three stamps and nine recording bytes; change either and those offsets must follow. Between
// them the stamps cover a stroke's start, its continuation and an erasing stroke.
PageRecord sample()
{
    PageRecord r;
    PagePhoto photo{.width = 320, .height = 240};
    photo.pixels = units_testing::PageFileStage::patternPixels(320 * 240);
    r.photo = std::move(photo);
    r.drawing = {{.x = 10, .y = 12.5f, .colour = 0xFF8800, .scale = 0.5f, .strokeStart = true},
                 {.x = 14, .y = 13, .colour = 0xFF8800, .scale = 0.5f},
                 {.x = 300, .y = 40, .colour = 0, .scale = 1.5f, .erase = true, .strokeStart = true}};
    r.recording = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 5};
    return r;
}

class NotebookPageFileTest : public units_testing::PageFileStage {
public:
    NotebookPageFileTest() : PageFileStage("unit6.journal") {}
};

TEST_F(NotebookPageFileTest, KeepsThePhotoTheDrawingAndTheRecordingExactly)
{
    // The default record takes the path with no photo, no stamps and no recording.
    for (const PageRecord& record : {sample(), PageRecord{}}) {
        const PageRecord back = NotebookPageFile::decode(NotebookPageFile::encode(record));
        ASSERT_EQ(back.photo.has_value(), record.photo.has_value());
        if (record.photo) {
            EXPECT_EQ(back.photo->width, 320);
            EXPECT_EQ(back.photo->height, 240);
            EXPECT_EQ(back.photo->pixels, record.photo->pixels);
        }
        EXPECT_EQ(back.drawing, record.drawing);
        EXPECT_EQ(back.recording, record.recording);
        EXPECT_EQ(back.empty(), record.empty());
    }
}

TEST_F(NotebookPageFileTest, RefusesEveryDamagedOrForeignFile)
{
    const std::vector<std::uint8_t> good = NotebookPageFile::encode(sample());
    // Cut anywhere, into the last fields too.
    expectCutsRefused([](std::span<const std::uint8_t> bytes) { (void)NotebookPageFile::decode(bytes); }, good, 4099,
                      80);
    // Offsets from the end: recording 9 bytes after its u32 length; before it three stamps of 17.
    const std::size_t recording = good.size() - 9 - 4;
    const std::size_t stamps = recording - 3 * 17 - 4;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Multi-byte numbers are stored low byte first, so an offset of +3 hits the top byte: the
    // stamp count 3 becomes 0x10000003, far more than the file holds. The colour 0xFF8800 becomes
    // 0x01FF8800, beyond 24 bits. In "stamp number" the coordinate becomes huge but stays finite,
    // so a check for NaN or infinity alone would miss it.
    const Case cases[] = {
        {"magic", 0, 'X'},
        {"version", 4, 2},
        {"flags", 6, 1},
        {"has photo", 8, 2},
        {"no width", 9, 0},
        {"wide", 10, 0x40},
        {"broken packing", 17, 0xFF},
        {"stamp count", stamps + 3, 0x10},
        {"stamp colour", stamps + 4 + 11, 0x01},
        {"stamp bits", stamps + 4 + 16, 0x04},
        {"stamp number", stamps + 4 + 3, 0x7F},
        {"recording length", recording + 3, 0x10},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        bad[c.at] = c.value;
        // Width 320 is stored as 0x40, 0x01; clearing only the first byte would leave 256, not
        // zero.
        if (std::string(c.what) == "no width") {
            bad[c.at + 1] = 0;
        }
        EXPECT_THROW((void)NotebookPageFile::decode(bad), base::Error) << c.what;
    }
    std::vector<std::uint8_t> longer = good;
    // Decoding must use up the input exactly, so even one spare byte is refused.
    longer.push_back(0);
    EXPECT_THROW((void)NotebookPageFile::decode(longer), base::Error);
}

TEST_F(NotebookPageFileTest, ADamagedPageShowsEmptyAndTheOthersStayWhileAnEmptyPageIsNeverStored)
{
    SensePage big(folder.string(), "obj_big");
    big.setPhoto(base::make<velbric::display::BitmapData>(64, 48, 0xFF336699));
    big.setDraw(sample().drawing);
    big.setRecording(sample().recording);
    ASSERT_TRUE(big.save());

    std::vector<std::uint8_t> cut = NotebookPageFile::encode(sample());
    cut.resize(cut.size() / 2);
    write(folder / "obj_small.page", cut);
    write(folder / "obj_loud.page", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    fs::create_directories(folder / "obj_quiet.page");  // Not even a file.
    for (const char* tag : {"obj_small", "obj_loud", "obj_quiet", "obj_dim"}) {
        SensePage page(folder.string(), tag);
        page.load();
        EXPECT_TRUE(page.empty()) << tag;
        // Left untouched, the damaged file stays for a program that may read it.
        EXPECT_TRUE(page.save()) << tag;
    }
    EXPECT_EQ(fs::file_size(folder / "obj_small.page"), cut.size());
    EXPECT_FALSE(fs::exists(folder / "obj_dim.page")) << "an untouched page is not stored";

    SensePage again(folder.string(), "obj_big");
    again.load();
    ASSERT_TRUE(again.photo());
    // The last pixel of the 64 by 48 picture, so a short read would show here.
    EXPECT_EQ(again.photo()->pixel(63, 47), 0xFF336699U);
    EXPECT_EQ(again.draw(), sample().drawing);
    EXPECT_EQ(again.recording(), sample().recording);

    // The child takes everything off the page: it no longer counts as made.
    again.setPhoto(nullptr);
    again.setDraw({});
    again.setRecording({});
    ASSERT_TRUE(again.save());
    EXPECT_FALSE(again.exists());
}

TEST_F(NotebookPageFileTest, ASaveThatDiesOrIsRefusedLeavesTheOldPage)
{
    SensePage page(folder.string(), "obj_sweet");
    page.setDraw({{.x = 1, .y = 2, .colour = 0x123456, .strokeStart = true}});
    ASSERT_TRUE(page.save());
    // What a killed save leaves behind: a half-written temporary file beside the page.
    std::vector<std::uint8_t> partial = NotebookPageFile::encode(sample());
    partial.resize(partial.size() / 3);
    // Had load() picked up this file, the single stamp saved above would be gone.
    write(platform::temporaryOf(page.file()), partial);
    page.load();
    ASSERT_EQ(page.draw().size(), 1u);
    EXPECT_EQ(page.draw()[0].colour, 0x123456U);

    expectRefusedSavesKeepTheOld(
        "obj_sweet",
        [&] {
            page.setDraw(sample().drawing);
            return page.save();
        },
        [&] {
            // A fresh page is needed because `page` still holds the three stamps that failed to
            // save; one stamp here proves the old file survived.
            SensePage kept(folder.string(), "obj_sweet");
            kept.load();
            ASSERT_EQ(kept.draw().size(), 1u);
            EXPECT_EQ(kept.draw()[0].colour, 0x123456U);
        });
}

}  // namespace
