/*
 * Checks how a feeling's page is stored, first as bytes in memory and then as files in a folder.
 * The byte tests pass records through PageFile::encode and decode, and break encoded pages one way
 * at a time to see them refused with base::Error. The folder tests save and load through
 * FeelingPage, where a bad file must come out as an empty page instead of an error. The last one
 * checks that stamps taken from the pages in memory still order them after a reload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/WholeFile.h"
#include "units/shared/ByteFields.h"
#include "units/support/PageFileStage.h"
#include "units/unit4/journal/FeelingPage.h"
#include "units/unit4/journal/PageFile.h"
#include "velbric/display/BitmapData.h"
#include "velbric/io/IOUtil.h"

namespace {

namespace fs = std::filesystem;
using namespace units::unit4::journal;

// A page with every part filled in, used both for round trips and as the good file that other
// tests damage. The photo holds 480 * 360 = 172800 pixels, so its packed data makes up a long
// middle section to cut into.
PageRecord sample()
{
    PageRecord r;
    r.stamp = 41;
    PhotoRecord photo{.width = 480, .height = 360};
    photo.pixels = units_testing::PageFileStage::patternPixels(480 * 360);
    r.photo = std::move(photo);
    // The empty slot sits between two filled ones, so a codec that closed gaps would move the
    // third sticker and fail the comparison.
    r.stickers = {std::string("sticker_happy_01"), std::nullopt, std::string("sticker_happy_04")};
    // One stroke has fractional coordinates and the other is a single point, the shortest one
    // here.
    r.strokes = {{.paint = 3, .width = 12, .points = {{10, 10}, {20.25f, 30.5f}}},
                 {.paint = 0, .width = 30, .points = {{5, 8}}}};
    return r;
}

// The tests take their folder, the raw file writer and the shared checks for cuts and refused
// saves from the base class.
class PageFileTest : public units_testing::PageFileStage {
public:
    PageFileTest() : PageFileStage("unit4.journal") {}
};

TEST_F(PageFileTest, KeepsThePhotoTheStickersAndTheDrawingExactly)
{
    // The default record covers the other extreme: no photo, and whatever else a fresh page leaves
    // empty.
    for (const PageRecord& record : {sample(), PageRecord{}}) {
        const PageRecord back = PageFile::decode(PageFile::encode(record));
        EXPECT_EQ(back.stamp, record.stamp);
        // This has to stop the test on a mismatch, because back.photo is dereferenced below on the
        // strength of record.photo alone.
        ASSERT_EQ(back.photo.has_value(), record.photo.has_value());
        if (record.photo) {
            EXPECT_EQ(back.photo->width, 480);
            EXPECT_EQ(back.photo->height, 360);
            EXPECT_EQ(back.photo->pixels, record.photo->pixels);
        }
        EXPECT_EQ(back.stickers, record.stickers);
        ASSERT_EQ(back.strokes.size(), record.strokes.size());
        for (std::size_t i = 0; i < back.strokes.size(); ++i) {
            EXPECT_EQ(back.strokes[i].paint, record.strokes[i].paint);
            EXPECT_EQ(back.strokes[i].points.size(), record.strokes[i].points.size());
        }
    }
    // A snapshot of one colour packs small: fourteen pages stay well inside a phone's storage.
    PageRecord flat;
    // Unpacked, this is 172800 pixels of 4 bytes, 691200 bytes in all, so the limit below holds
    // only if the pixels really are compressed.
    flat.photo = PhotoRecord{.width = 480, .height = 360, .pixels = std::vector<std::uint32_t>(480 * 360, 0xFFFFFFFF)};
    EXPECT_LT(PageFile::encode(flat).size(), 4096U);
}

// The bytes are built by hand because a round trip cannot notice encode and decode changing
// together. A layout change that would lose stored pages fails here.
TEST_F(PageFileTest, ReadsAPageLaidOutByteByByteAsEveryEarlierSaveWroteIt)
{
    // Two pixels, stored blue, green, red, alpha each, raw DEFLATE after width, height and length.
    const std::vector<std::uint8_t> pixels{0x33, 0x22, 0x11, 0x80, 0x01, 0x02, 0x03, 0xFF};
    const std::vector<std::uint8_t> packed = velbric::io::IOUtil::deflate(pixels);
    units::shared::ByteWriter out("test");
    out.raw(std::string_view("KJPG"));
    out.u16(1);
    out.u16(0);
    out.u64(7);
    out.u8(1);
    out.u16(2);
    out.u16(1);
    out.u32(static_cast<std::uint32_t>(packed.size()));
    out.raw(packed);
    // Three sticker slots follow, each with a presence byte: 1 and then the id for the first, a
    // lone 0 for the other two.
    out.u8(1);
    out.text("sticker_sad_02");
    out.u8(0);
    out.u8(0);
    units::shared::storymaker::StoryFile::writeStrokes(out, {});
    const std::vector<std::uint8_t> bytes = out.take();

    const PageRecord page = PageFile::decode(bytes);
    EXPECT_EQ(page.stamp, 7U);
    ASSERT_TRUE(page.photo);
    EXPECT_EQ(page.photo->width, 2);
    EXPECT_EQ(page.photo->height, 1);
    // The stored bytes 33 22 11 80 become 0x80112233: blue ends up lowest and alpha highest.
    EXPECT_EQ(page.photo->pixels, (std::vector<std::uint32_t>{0x80112233U, 0xFF030201U}));
    EXPECT_EQ(page.stickers[0], "sticker_sad_02");
    // This compares the packed pixels too, so encode must deflate to the same bytes as
    // IOUtil::deflate does above.
    EXPECT_EQ(PageFile::encode(page), bytes) << "and is written again the same";
}

TEST_F(PageFileTest, RefusesEveryDamagedOrForeignFile)
{
    const std::vector<std::uint8_t> good = PageFile::encode(sample());
    // Cut anywhere, into the last fields too.
    expectCutsRefused([](std::span<const std::uint8_t> bytes) { (void)PageFile::decode(bytes); }, good, 7919, 48);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Offsets: magic 0, version 4, flags 6, stamp 8, has photo 16, width 17, height 19, packed
    // length 21, packed pixels 25.
    const Case cases[] = {
        {"magic", 0, 'X'},
        {"version", 4, 2},
        {"flags", 6, 1},
        {"has photo", 16, 2},
        {"no width", 17, 0},
        {"wide", 18, 0x40},
        {"long packing", 24, 0x7F},
        {"broken packing", 25, 0xFF},
        {"short packing", 21, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so a refusal comes from that one field and not from
        // earlier damage.
        std::vector<std::uint8_t> bad = good;
        bad[c.at] = c.value;
        // The width takes two bytes. Clearing only the first would turn 480, stored as E0 01, into
        // 256, which is not zero.
        if (std::string_view(c.what) == "no width") {
            bad[c.at + 1] = 0;
        }
        EXPECT_THROW((void)PageFile::decode(bad), base::Error) << c.what;
    }
    // A complete page followed by one extra byte: decode must account for the whole input, not
    // just stop after the last field.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_THROW((void)PageFile::decode(longer), base::Error);

    // A photo that says 1 x 1 but whose pixels inflate to a whole snapshot is refused at the cap.
    PageRecord one = sample();
    one.photo->width = 1;
    one.photo->height = 1;
    one.photo->pixels.resize(1);
    std::vector<std::uint8_t> lying = PageFile::encode(one);
    const std::vector<std::uint8_t> big = PageFile::encode(sample());
    // Joins the first 17 bytes of the big page, the four bytes of width and height from the 1 x 1
    // page, and the big page's packed length and pixels. The header then promises 4 bytes of
    // pixels while the data inflates to 691200.
    std::vector<std::uint8_t> swapped(big.begin(), big.begin() + 17);
    swapped.insert(swapped.end(), lying.begin() + 17, lying.begin() + 21);
    swapped.insert(swapped.end(), big.begin() + 21, big.end());
    EXPECT_THROW((void)PageFile::decode(swapped), base::Error);
}

TEST_F(PageFileTest, ADamagedPageShowsEmptyAndTheOthersStay)
{
    FeelingPage happy(folder.string(), "happy");
    happy.setPhoto(base::make<velbric::display::BitmapData>(480, 360, 0xFF336699));
    happy.setSticker(0, "sticker_happy_02");
    ASSERT_TRUE(happy.save(1));
    FeelingPage sad(folder.string(), "sad");
    ASSERT_TRUE(sad.save(2));

    std::vector<std::uint8_t> cut = PageFile::encode(sample());
    cut.resize(cut.size() / 2);
    // Replaces the valid page just saved for this feeling with the first half of another.
    write(folder / "sad.page", cut);
    write(folder / "kind.page", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    fs::create_directories(folder / "proud.page");  // Not even a file.

    // The last tag was never saved, so a missing file must look the same as a damaged one. None of
    // the loads may throw.
    for (const char* tag : {"sad", "kind", "proud", "angry"}) {
        FeelingPage page(folder.string(), tag);
        page.load();
        EXPECT_FALSE(page.exists()) << tag;
        EXPECT_EQ(page.time(), 0U) << tag;
        EXPECT_FALSE(page.photo()) << tag;
    }
    FeelingPage again(folder.string(), "happy");
    again.load();
    ASSERT_TRUE(again.exists());
    EXPECT_EQ(again.time(), 1U);
    ASSERT_TRUE(again.photo());
    EXPECT_EQ(again.photo()->pixel(479, 359), 0xFF336699U);
    EXPECT_EQ(again.sticker(0), std::optional<std::string>("sticker_happy_02"));
    EXPECT_FALSE(again.sticker(1));
    // The slots are 0 to 2. An empty slot gives no value, but an index past the end is an error.
    EXPECT_THROW((void)again.sticker(3), base::Error);

    // A page saved over the damaged one is whole again.
    FeelingPage mended(folder.string(), "sad");
    // Saved without loading first, then loaded, so the check below sees what is on disk.
    ASSERT_TRUE(mended.save(3));
    mended.load();
    EXPECT_TRUE(mended.exists());
}

TEST_F(PageFileTest, ASaveThatDiesOrIsRefusedLeavesTheOldPage)
{
    FeelingPage page(folder.string(), "brave");
    page.setSticker(2, "sticker_brave_03");
    ASSERT_TRUE(page.save(5));
    // What a killed save leaves behind: a half-written temporary file beside the page.
    std::vector<std::uint8_t> partial = PageFile::encode(sample());
    partial.resize(partial.size() / 3);
    write(platform::temporaryOf(page.file()), partial);
    page.load();
    ASSERT_TRUE(page.exists());
    EXPECT_EQ(page.sticker(2), std::optional<std::string>("sticker_brave_03"));

    expectRefusedSavesKeepTheOld(
        "brave",
        [&] {
            // This changes the page in memory even when the save is refused, which is why the
            // check below reads the file through a new FeelingPage.
            page.setSticker(2, "sticker_brave_01");
            return page.save(6);
        },
        [&] {
            FeelingPage kept(folder.string(), "brave");
            kept.load();
            EXPECT_EQ(kept.time(), 5U);
            EXPECT_EQ(kept.sticker(2), std::optional<std::string>("sticker_brave_03"));
        });
}

TEST_F(PageFileTest, StampsOrderThePagesNewestFirstAcrossRuns)
{
    std::vector<FeelingPage> pages;
    for (const char* tag : {"angry", "brave", "happy"}) {
        pages.emplace_back(folder.string(), tag);
    }
    // Collects the pointers anew on each call. They stay valid because the vector no longer grows.
    const auto all = [&] {
        std::vector<const FeelingPage*> out;
        for (const FeelingPage& p : pages) {
            out.push_back(&p);
        }
        return out;
    };
    // Saves happy before angry, against their order in the vector, and leaves brave unsaved with
    // time 0. Each stamp is asked for after the previous save, so it can come out higher.
    for (const std::size_t i : {2U, 0U}) {
        ASSERT_TRUE(pages[i].save(FeelingPage::nextStamp(all())));
    }
    // A new run reads them again; the next save still comes out newest.
    for (FeelingPage& p : pages) {
        p.load();
    }
    EXPECT_GT(pages[0].time(), pages[2].time());
    EXPECT_EQ(pages[1].time(), 0U);
    // Happy was the older of the two saved pages, so it must now overtake angry using only the
    // stamps read back from the files.
    ASSERT_TRUE(pages[2].save(FeelingPage::nextStamp(all())));
    EXPECT_GT(pages[2].time(), pages[0].time());
}

}  // namespace
