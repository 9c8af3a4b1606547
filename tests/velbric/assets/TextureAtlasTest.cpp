/*
 * Writes atlas descriptions, page images and raw images into a scratch folder, loads them, and
 * checks the frames, masks, pixels and errors that come out. The first fixture switches between
 * two render paths through a global flag: one makes textures from pages, the other cuts a bitmap
 * copy of each region. Generated pages carry their own coordinates as colours, so a copied pixel
 * tells which page pixel it came from. The second fixture draws loaded pages on a real GL context
 * and reads them back, covering the ways a page can be read or uploaded before its atlas loads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "render/GlFixture.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/assets/PagesAhead.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"
#include "velbric/support/AssetFiles.h"

namespace {

using namespace test_files;
using velbric::assets::TextureAtlas;

// A global, because the lambda installed in SetUp() captures nothing and reads it at each call. A
// test changes the render path by assigning it, and the next load or draw sees the new value.
bool gNative = false;

class TextureAtlasTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Cleared for each test, since a test that ends on the native path leaves the flag set.
        gNative = false;
        velbric::assets::setNativeRenderSource([] { return gNative; });
    }
    void TearDown() override
    {
        // Removes the lambda again, so that later tests do not have their render path decided by
        // this flag.
        velbric::assets::setNativeRenderSource(nullptr);
        EngineTest::TearDown();
    }
    testing_support::ScratchFolder dir;
};

TEST_F(TextureAtlasTest, ReadsADescriptionAndCutsFramesOnBothPaths)
{
    // Each mask is given as columns, rows and cells, and the shift of 3 makes a cell 8 pixels wide
    // and high. The first region of 16 x 16 pixels therefore needs 2 x 2 cells, of which {1, 0, 0,
    // 1} fills only the top left and bottom right.
    dir.write("atlas/page0.png", pageImage(64, 32, 1, {{2, 2, {1, 0, 0, 1}}, {1, 1, {0}}}, 3, /*mipLevels=*/2));
    dir.write("atlas/sub/page1.png", pageImage(16, 16, 2));
    // A frame is written as page index, region index, x offset and y offset. The first frame of
    // "walk", {0, 1, -10, 5}, thus shows the region at (40, 8) on page0.png, moved by -10 and 5.
    // The animation "e" has no frames and must still be read as one.
    const auto file = dir.write(
        "atlas/a.atlas",
        atlasDescription({{"page0.png", {{0, 0, 16, 16}, {40, 8, 20, 20}}}, {"sub/page1.png", {{4, 4, 8, 8}}}},
                         {{"walk", {{0, 1, -10, 5}, {1, 0, 0, 0}}}, {"e", {}}}));

    auto atlas = TextureAtlas::fromFile("hero", "tag_hero", file);
    ASSERT_EQ(atlas->pages().size(), 2U);
    EXPECT_EQ(atlas->pages()[1]->file(), dir.file("atlas/sub/page1.png"));
    ASSERT_EQ(atlas->animations().size(), 2U);
    const auto& walk = *atlas->animations()[0];
    EXPECT_EQ(walk.name(), "walk");
    ASSERT_EQ(walk.frames().size(), 2U);
    EXPECT_EQ(walk.frames()[0]->region()->x(), 40);
    EXPECT_EQ(walk.frames()[0]->offsetX(), -10);
    EXPECT_EQ(walk.frames()[0]->offsetY(), 5);
    EXPECT_TRUE(atlas->animations()[1]->frames().empty());
    // Reading the description opens no pages; their pixels come with loadResources().
    EXPECT_FALSE(atlas->loaded());

    atlas->loadResources();
    EXPECT_TRUE(atlas->loaded());
    EXPECT_EQ(atlas->pages()[0]->mipLevels(), 2);
    ASSERT_TRUE(atlas->pages()[0]->texture());
    EXPECT_FLOAT_EQ(atlas->pages()[0]->texture()->width(), 64);
    EXPECT_FLOAT_EQ(walk.frames()[0]->texture()->width(), 20);
    // Masks arrive with the pixels and stay after unloading.
    const auto& region = *atlas->pages()[0]->regions()[0];
    EXPECT_TRUE(region.bitmask());
    atlas->unloadResources();
    EXPECT_FALSE(atlas->loaded());
    // Pixel coordinates are shifted right by 3 to find the cell: 0 gives cell 0, 9 gives cell 1
    // and 15 gives cell 1. So (0, 0) and (15, 15) fall on the two filled cells.
    EXPECT_TRUE(region.hitTest(0, 0));
    EXPECT_FALSE(region.hitTest(9, 0));  // cell (1, 0) is empty
    EXPECT_TRUE(region.hitTest(15, 15));

    // The native path cuts a copy of each region and keeps no page pixels.
    gNative = true;
    // The atlas was unloaded above, so this load takes the native path from the start.
    atlas->loadResources();
    EXPECT_TRUE(atlas->loadedNative());
    EXPECT_FALSE(atlas->pages()[0]->bitmapData());
    const auto& copy = walk.frames()[0]->bitmapData();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 20);
    // A generated pixel has its page x as blue and its page y as green. The region starts at (40,
    // 8), so its first pixel has green 8 and blue 40. In the next check, pixel (1, 2) of the
    // region at (4, 4) comes from page pixel (5, 6).
    EXPECT_EQ(copy->pixel(0, 0), 0xFF000000U | (8U << 8) | 40U);
    EXPECT_EQ(walk.frames()[1]->bitmapData()->pixel(1, 2), 0xFF000000U | (6U << 8) | 5U);

    atlas->dispose();
    EXPECT_TRUE(atlas->pages().empty());
}

// A frame drawn before its atlas was loaded is drawn all the same, and counted with the caught
// errors: a screen loads what it shows. A reload because the render path changed is no fault.
TEST_F(TextureAtlasTest, AFrameDrawnBeforeItsAtlasIsLoadedIsACaughtError)
{
    dir.write("p.png", pageImage(8, 8, 1));
    auto atlas = TextureAtlas::fromFile(
        "late", "", dir.write("late.atlas", atlasDescription({{"p.png", {{0, 0, 8, 8}}}}, {{"pose", {{0, 0, 0, 0}}}})));
    auto& frame = *atlas->animations()[0]->frames()[0];
    std::vector<std::string> caught;
    // Collects the text of each caught error, so the test can check both how many there were and
    // which atlas they name.
    base::log::setErrorHook([&caught](std::string_view text) { caught.emplace_back(text); });
    auto image = base::make<velbric::display::Image>();

    // Without a target the frame returns before it loads or reports anything, so the error list is
    // still empty for the next call.
    frame.render(nullptr, nullptr);
    EXPECT_FALSE(atlas->loaded()) << "nowhere to draw: nothing loads";
    frame.render(image.get(), nullptr);
    EXPECT_TRUE(atlas->loaded());
    EXPECT_EQ(image->texture(), frame.texture());
    ASSERT_EQ(caught.size(), 1U);
    EXPECT_NE(caught[0].find("resources not loaded - late"), std::string::npos) << caught[0];
    // The atlas is loaded by now, so a second draw adds no error. Switching the path then makes
    // the next draw reload natively, also without one, which is why the count stays at 1.
    frame.render(image.get(), nullptr);
    gNative = true;
    frame.render(image.get(), nullptr);
    EXPECT_TRUE(atlas->loadedNative());
    EXPECT_EQ(caught.size(), 1U) << testing::PrintToString(caught);
    EXPECT_EQ(base::log::errorCount(), 1);
    // The one error was provoked on purpose, so the count is cleared before the test ends.
    base::log::resetErrors();
    atlas->dispose();
}

TEST_F(TextureAtlasTest, RegionHitTestsTheSquareAroundAPoint)
{
    // With a shift of 0 each mask cell is one pixel. The first region gets 4 x 4 empty cells; the
    // second gets a mask of size 0 x 0, which means no mask.
    dir.write("p.png", pageImage(32, 32, 0, {{4, 4, std::vector<std::uint8_t>(16, 0)}, {0, 0, {}}}, 0));
    auto atlas = TextureAtlas::fromFile(
        "a", "", dir.write("a.atlas", atlasDescription({{"p.png", {{0, 0, 4, 4}, {0, 0, 10, 10}}}}, {})));
    atlas->loadResources();
    const auto& masked = *atlas->pages()[0]->regions()[0];
    const auto& plain = *atlas->pages()[0]->regions()[1];
    EXPECT_FALSE(masked.hitTest(1, 1));  // every cell empty
    // Passing false ignores the mask and tests the rectangle alone, so the same point now hits.
    EXPECT_TRUE(masked.hitTest(1, 1, false));
    EXPECT_FALSE(plain.bitmask());
    EXPECT_TRUE(plain.hitTest(9, 0, false));
    // The right edge is exclusive: a region 10 wide covers x from 0 to 9.
    EXPECT_FALSE(plain.hitTest(10, 0, false));
    // The last argument widens the point to a square reaching 5 pixels to each side. Around x = -3
    // it spans -8 to 2 and touches the region; around x = -6 it spans -11 to -1 and misses it.
    EXPECT_TRUE(plain.hitTest(-3, 0, false, 5));
    EXPECT_FALSE(plain.hitTest(-6, 0, false, 5));
}

TEST_F(TextureAtlasTest, AMirroredFrameHitTestsAndCopiesItsRegionFlipped)
{
    // Region 0 is 8 x 4 with a mask of 4 x 4 cells: only its left cell is solid.
    dir.write("p.png", pageImage(16, 8, 1, {{2, 1, {1, 0}}}, 2));
    // The bit 0x8000 in a frame's region index marks it as mirrored, and the remaining bits are
    // the index. Both frames therefore use region 0.
    auto atlas = TextureAtlas::fromFile(
        "a", "",
        dir.write("a.atlas", atlasDescription({{"p.png", {{4, 2, 8, 4}}}},
                                              {{"as_drawn", {{0, 0, 3, 0}}}, {"mirrored", {{0, 0x8000, 5, 0}}}})));
    const auto& drawn = *atlas->animations()[0]->frames()[0];
    const auto& mirrored = *atlas->animations()[1]->frames()[0];
    EXPECT_FALSE(drawn.mirrored());
    ASSERT_TRUE(mirrored.mirrored());
    EXPECT_EQ(mirrored.region(), drawn.region());
    // Mirroring flips the picture inside its region but leaves the offset as it was written.
    EXPECT_EQ(mirrored.offsetX(), 5);
    atlas->loadResources();
    EXPECT_TRUE(drawn.hitTest(1, 1));
    EXPECT_FALSE(drawn.hitTest(6, 1));
    // A mirrored frame looks up x as 7 - x in its region of width 8. Here 1 becomes 6, which lies
    // in the empty right cell, and in the next check 6 becomes 1, in the solid left one.
    EXPECT_FALSE(mirrored.hitTest(1, 1));
    EXPECT_TRUE(mirrored.hitTest(6, 1));
    EXPECT_FLOAT_EQ(mirrored.texture()->width(), 8);

    gNative = true;
    atlas->loadResources();
    const auto& copy = mirrored.bitmapData();
    ASSERT_TRUE(copy);
    // The copy's left column is the region's right one: page x is 4 + 7 = 11 and page y is 2. At
    // the opposite corner, (7, 3) comes from page pixel (4, 5).
    EXPECT_EQ(copy->pixel(0, 0), 0xFF000000U | (2U << 8) | 11U);
    EXPECT_EQ(copy->pixel(7, 3), 0xFF000000U | (5U << 8) | 4U);
    atlas->dispose();
}

TEST_F(TextureAtlasTest, ARegionOfOneColourIsItsWholeSizeOnBothPaths)
{
    // The page keeps the colour in the pixel at (4, 2); the region is 30 x 20 with a mask of its own size.
    dir.write("p.png", pageImage(16, 8, 1, {{8, 5, std::vector<std::uint8_t>(40, 1)}}, 2));
    // The bit 0x8000 in a region's width marks one colour, and the rest, 30, is the width. From x
    // = 4 a normal region of that width would end at 34, far outside the 16-pixel page, but here
    // only the pixel at (4, 2) is needed.
    auto atlas = TextureAtlas::fromFile(
        "a", "",
        dir.write("a.atlas", atlasDescription({{"p.png", {{4, 2, 0x8000 | 30, 20}}}}, {{"wall", {{0, 0, 0, 0}}}})));
    const auto& wall = *atlas->animations()[0]->frames()[0];
    ASSERT_TRUE(wall.region()->solid());
    EXPECT_EQ(wall.region()->width(), 30);
    atlas->loadResources();
    EXPECT_FLOAT_EQ(wall.texture()->width(), 30);
    EXPECT_FLOAT_EQ(wall.texture()->height(), 20);
    EXPECT_TRUE(wall.hitTest(29, 19));
    // The mask's 8 cells of 4 pixels reach x = 31, and all of them are solid. The point still
    // misses because the region itself ends at 29.
    EXPECT_FALSE(wall.hitTest(31, 1));

    gNative = true;
    atlas->loadResources();
    const auto& copy = wall.bitmapData();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->width(), 30);
    // Two opposite corners and a point inside must all hold the page pixel (4, 2), which has green
    // 2 and blue 4.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 19}, std::pair{12, 7}}) {
        EXPECT_EQ(copy->pixel(x, y), 0xFF000000U | (2U << 8) | 4U);
    }
    atlas->dispose();
}

// One broken input: the description bytes, the page bytes and a part of the message expected.
// Cases without page bytes are faulty in the description itself.
struct BadAtlas {
    const char* name;
    std::vector<std::uint8_t> description;
    std::vector<std::uint8_t> page;  // written as p.png when not empty
    const char* message;
};

TEST_F(TextureAtlasTest, RefusesBadFilesWithAnErrorNamingThem)
{
    // The sound description that most page cases share: one 8 x 8 region on p.png and one frame.
    // With it, a failure can only come from the page bytes.
    const auto good = atlasDescription({{"p.png", {{0, 0, 8, 8}}}}, {{"l", {{0, 0, 0, 0}}}}).data();
    auto truncated = good;
    truncated.resize(truncated.size() - 3);
    // Declares one page with 65535 regions and then ends. The count must be checked against the
    // bytes left, before anything is sized by it.
    ByteWriter hugeCount;
    hugeCount.u8(0).u8(0).u8(0).u8(0).u8(0).u16(1).str("p.png").u16(65535);
    ByteWriter bigMask = pageImage(8, 8, 1);
    // Sizes are chosen to break one rule each. The region at x = 4 with width 8 ends at 12 on a
    // page 8 wide. A page of 8 x 8 takes 256 bytes, so 8 x 7 pixels are too few and a block
    // inflating to 1 MiB is too many. Lengths of 1 << 30 and -1 come with no data behind them. A 1
    // x 1 page has no smaller level to offer, so even one mip level is refused.
    const std::vector<BadAtlas> cases{
        {"truncated description", truncated, {}, "TextureAtlas.fromFileStream(): broken"},
        {"count larger than the data", hugeCount.data(), {}, "Count larger than the data"},
        {"frame on a missing page",
         atlasDescription({{"p.png", {{0, 0, 8, 8}}}}, {{"l", {{1, 0, 0, 0}}}}).data(),
         {},
         "Index out of range"},
        {"frame on a missing region",
         atlasDescription({{"p.png", {{0, 0, 8, 8}}}}, {{"l", {{0, 1, 0, 0}}}}).data(),
         {},
         "Index out of range"},
        {"page path leaving the folder", atlasDescription({{"../p.png", {}}}, {}).data(), {}, "leaves its folder"},
        {"absolute page path", atlasDescription({{"/etc/passwd", {}}}, {}).data(), {}, "Absolute path"},
        {"region outside its page", atlasDescription({{"p.png", {{4, 0, 8, 8}}}}, {}).data(), pageImage(8, 8, 0).data(),
         "Region outside its page"},
        {"compression 3", good, ByteWriter().u16(8).u16(8).u8(3).data(), "Invalid compression method"},
        {"pixels shorter than the page", good, ByteWriter().u16(8).u16(8).u8(0).block(pixelBytes(8, 7)).data(),
         "Pixel block shorter"},
        {"pixels inflating past the page", good,
         ByteWriter().u16(8).u16(8).u8(1).block(deflateRaw(std::vector<std::uint8_t>(1 << 20, 0))).data(),
         "exceeds the limit"},
        {"block length past the file", good, ByteWriter().u16(8).u16(8).u8(0).i32(1 << 30).data(), "beyond the end"},
        {"negative block length", good, ByteWriter().u16(8).u16(8).u8(0).i32(-1).data(), "Negative block length"},
        {"mask shift too large", good, ByteWriter().u16(8).u16(8).u8(0).block(pixelBytes(8, 8)).u8(1).u8(40).data(),
         "Invalid mask shift"},
        {"mask shorter than its size", good,
         ByteWriter().u16(8).u16(8).u8(0).block(pixelBytes(8, 8)).u8(1).u8(0).u16(8).u16(8).block({1, 2}).data(),
         "Mask block shorter"},
        {"mip levels beyond 1 x 1", atlasDescription({{"p.png", {{0, 0, 1, 1}}}}, {}).data(),
         ByteWriter().u16(1).u16(1).u8(0).block(pixelBytes(1, 1)).u8(0).u8(1).data(), "Too many mip levels"},
        {"page of size 0", good, ByteWriter().u16(0).u16(8).u8(0).i32(0).data(), "Invalid page size"},
    };
    // Read at the load, or first on a worker (the error then comes with the load, the same).
    for (const bool onWorker : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onWorker ? ", read on a worker" : ""));
            // A new folder for each case, so that a page written by an earlier case cannot be
            // found by a later one.
            testing_support::ScratchFolder d;
            const auto file = d.write("a.atlas", c.description);
            if (!c.page.empty()) {
                d.write("p.png", c.page);
            }
            try {
                auto atlas = TextureAtlas::fromFile("broken", "", file);
                if (onWorker) {
                    // A fault met on the worker must not surface here but be kept for
                    // loadResources(), which throws it on the calling thread. Cases that fail in
                    // fromFile() never get this far and behave alike in both rounds.
                    atlas->prefetch();
                }
                atlas->loadResources();
                // Reached only when nothing was thrown, so a bad file that is accepted fails the
                // test.
                ADD_FAILURE() << "no error";
            } catch (const base::Error& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(c.message), std::string::npos) << what;
                // Either name will do, because the fault may lie in the description or in the
                // page.
                EXPECT_TRUE(what.find("a.atlas") != std::string::npos || what.find("p.png") != std::string::npos)
                    << what;
            }
        }
    }
}

TEST_F(TextureAtlasTest, AnUnloadDropsAReadingAheadSoTheNextLoadReadsTheFileAgain)
{
    // A scene that reads pages for a step that may not come gives them back by an unload: the
    // pixels read are not held, and a later load reads the file as it is then.
    const auto file = dir.write("a.atlas", atlasDescription({{"p.png", {{0, 0, 2, 1}}}}, {}).data());
    // The region is 2 x 1, so it fits both this page of width 4 and the one of width 2 that
    // replaces it. Either version loads without error, and the width alone tells which was used.
    dir.write("p.png", pageImage(4, 1, 0).data());
    auto atlas = TextureAtlas::fromFile("a", "", file);
    atlas->prefetch();
    // Polls for at most 1000 x 2 ms, about two seconds, so a reading that never ends fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 1000 && !atlas->read(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(atlas->read());
    dir.write("p.png", pageImage(2, 1, 0).data());
    // Nothing has been loaded yet, only read ahead; the unload must drop those pixels all the
    // same.
    atlas->unloadResources();
    atlas->loadResources();
    EXPECT_EQ(atlas->pages()[0]->width(), 2) << "the load took the pixels read before the unload";
    atlas->dispose();
}

TEST_F(TextureAtlasTest, RawImagesReadEachCompressionAndRefuseBadOnes)
{
    for (int code : {0, 1, 2}) {
        auto bitmap = velbric::display::Bitmap::load(dir.write("r.raw", rawImage(5, 3, code)));
        ASSERT_TRUE(bitmap->visible());
        EXPECT_EQ(bitmap->bitmapData()->width(), 5);
        // The last pixel, at (4, 2), has green 2 and blue 4, so each compression must give back
        // the same rows in the same order.
        EXPECT_EQ(bitmap->bitmapData()->pixel(4, 2), 0xFF000204U);
    }
    // An empty image is read as an empty bitmap (found by the fuzzer: no copy from no pixels).
    EXPECT_EQ(velbric::display::Bitmap::load(dir.write("empty.raw", rawImage(0, 0, 0)))->bitmapData()->width(), 0);

    // In turn: an unknown compression code, three rows of pixels where four are declared, a block
    // that inflates to 1 MiB for a 4 x 4 image, and a header that ends after width and height.
    const std::vector<std::pair<std::vector<std::uint8_t>, const char*>> bad{
        {ByteWriter().u16(4).u16(4).u8(3).i32(0).data(), "Invalid compression method"},
        {ByteWriter().u16(4).u16(4).u8(0).block(pixelBytes(4, 3)).data(), "shorter than the image"},
        {ByteWriter().u16(4).u16(4).u8(1).block(deflateRaw(std::vector<std::uint8_t>(1 << 20, 7))).data(),
         "exceeds the limit"},
        {ByteWriter().u16(4).u16(4).data(), "End of data"},
    };
    for (const auto& [bytes, message] : bad) {
        SCOPED_TRACE(message);
        try {
            velbric::display::Bitmap::load(dir.write("bad.raw", bytes));
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.raw"), std::string::npos) << e.what();
        }
    }
}

TEST_F(TextureAtlasTest, BitmapTintAndVisibility)
{
    velbric::display::Bitmap bitmap;
    EXPECT_FALSE(bitmap.visible());
    bitmap.setBitmapData(velbric::display::BitmapData::pixel());
    EXPECT_TRUE(bitmap.visible());
    bitmap.setBitmapData(nullptr);
    EXPECT_FALSE(bitmap.visible());
    bitmap.setColor(0xAA80FF00);
    // The top byte is dropped, so 0xAA has no effect. The multipliers are red, green and blue
    // divided by 255: 0x80 gives 128 / 255, 0xFF gives 1 and 0 gives 0.
    EXPECT_EQ(bitmap.color(), 0x80FF00U);
    EXPECT_FLOAT_EQ(bitmap.colorMultipliers()[0], 128.0F / 255.0F);
    EXPECT_FLOAT_EQ(bitmap.colorMultipliers()[1], 1.0F);
    EXPECT_FLOAT_EQ(bitmap.colorMultipliers()[2], 0.0F);
}

}  // namespace

namespace {

/// Atlas pages drawn on a real GL context and read back.
class AtlasPixelsTest : public render_test::GlTest {
protected:
    testing_support::ScratchFolder dir;
};

TEST_F(AtlasPixelsTest, PagesReadAtTheLoadOnAWorkerOrAheadShowTheFilesColours)
{
    // Stored blue, green, red, alpha: opaque red, opaque blue, red at half alpha, nothing.
    const std::vector<std::uint8_t> stored{0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 200, 128, 9, 9, 9, 0};
    // The fields are width 4, height 1, compression 1 (deflate), the pixel block, no masks and no
    // mip levels.
    const auto page = ByteWriter().u16(4).u16(1).u8(1).block(deflateRaw(stored)).u8(0).u8(0).data();
    dir.write("p.png", page);
    const auto file = dir.write("a.atlas", atlasDescription({{"p.png", {{0, 0, 4, 1}}}}, {}).data());

    // Read ahead, then made into a texture while the start waits: the loading takes that texture.
    const auto readAndUploadAhead = [&] {
        auto first = TextureAtlas::fromFile("early", "", file);
        // The atlas is disposed at once, because what is read ahead belongs to the file and not to
        // the atlas that asked for it.
        first->readAhead();
        first->dispose();
        const auto before = render::Texture::totalBytes();
        // The worker finishes at an unknown time, so the upload is tried again every 2 ms, for at
        // most about a second, until the texture total grows.
        for (int i = 0; i < 500 && render::Texture::totalBytes() == before; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            velbric::assets::uploadPagesReadAhead();
        }
        EXPECT_GT(render::Texture::totalBytes(), before);
    };
    enum class Read { AtTheLoad, OnAWorker, AheadByAnotherAtlas, AheadAndUploaded, AheadAndDropped, UploadedAside };
    for (const Read how : {Read::AtTheLoad, Read::OnAWorker, Read::AheadByAnotherAtlas, Read::AheadAndUploaded,
                           Read::AheadAndDropped, Read::UploadedAside}) {
        SCOPED_TRACE(static_cast<int>(how));
        if (how == Read::AheadByAnotherAtlas || how == Read::AheadAndDropped) {
            // Read for whichever atlas of the file loads next, even once the first is gone.
            auto first = TextureAtlas::fromFile("early", "", file);
            first->readAhead();
            first->dispose();
        }
        if (how == Read::AheadAndUploaded) {
            readAndUploadAhead();
        }
        if (how == Read::AheadAndDropped) {
            velbric::assets::forgetReadingsAhead();  // The load reads the page itself.
        }
        // Taken after any upload made ahead, so that texture is already counted. If the load takes
        // it over, the total stays the same; a second upload would raise it.
        const auto beforeLoad = render::Texture::totalBytes();
        auto atlas = TextureAtlas::fromFile("page", "", file);
        if (how == Read::OnAWorker || how == Read::UploadedAside) {
            atlas->prefetch();
        }
        if (how == Read::UploadedAside) {
            atlas->loadResourcesAside();  // The draw below waits for the upload worker.
        } else {
            atlas->loadResources();
        }
        // Holds straight after loadResourcesAside() too, even though the upload may still be under
        // way.
        ASSERT_TRUE(atlas->loaded());
        if (how == Read::AheadAndUploaded) {
            EXPECT_EQ(render::Texture::totalBytes(), beforeLoad) << "uploaded again at the loading";
        }
        auto canvas = base::make<render::RenderTexture>(4, 1);
        canvas->clear(0xFFFFFF, 1);
        auto image = base::make<render::Image>(atlas->pages()[0]->texture());
        canvas->draw(*image);
        const auto shot = canvas->readPixels();
        EXPECT_PIXEL(*shot, 0, 0, 0xFFFF0000U);
        EXPECT_PIXEL(*shot, 1, 0, 0xFF0000FFU);
        // Half of red 200 over white: 100 + 127. Unmultiplied it would show 255, twice 177.
        const std::uint32_t half = shot->getPixel32(2, 0);
        EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 227, 2);
        EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
        // The fourth pixel is stored with alpha 0 and colour values of 9. None of that may reach
        // the canvas, so the white stays untouched.
        EXPECT_PIXEL(*shot, 3, 0, 0xFFFFFFFFU);
        canvas->dispose();
        atlas->dispose();
    }
    // A mirrored frame draws its region right to left: blue, then red, where the page has red first.
    {
        auto atlas = TextureAtlas::fromFile(
            "mirrored", "",
            dir.write("m.atlas", atlasDescription({{"p.png", {{0, 0, 2, 1}}}}, {{"m", {{0, 0x8000, 0, 0}}}}).data()));
        atlas->loadResources();
        auto canvas = base::make<render::RenderTexture>(2, 1);
        canvas->clear(0xFFFFFF, 1);
        auto image = base::make<render::Image>(atlas->animations()[0]->frames()[0]->texture());
        canvas->draw(*image);
        const auto shot = canvas->readPixels();
        EXPECT_PIXEL(*shot, 0, 0, 0xFF0000FFU);
        EXPECT_PIXEL(*shot, 1, 0, 0xFFFF0000U);
        canvas->dispose();
        atlas->dispose();
    }
    // A region of one colour draws its whole size from its one pixel, unmixed with the red beside it.
    {
        auto atlas = TextureAtlas::fromFile(
            "solid", "",
            dir.write("s.atlas",
                      atlasDescription({{"p.png", {{1, 0, 0x8000 | 6, 3}}}}, {{"s", {{0, 0, 0, 0}}}}).data()));
        atlas->loadResources();
        const auto& texture = atlas->animations()[0]->frames()[0]->texture();
        EXPECT_FLOAT_EQ(texture->width(), 6);
        EXPECT_FLOAT_EQ(texture->height(), 3);
        // Two columns wider than the region, so that column 6 can show that the drawing stops at
        // the declared width.
        auto canvas = base::make<render::RenderTexture>(8, 3);
        canvas->clear(0xFFFFFF, 1);
        auto image = base::make<render::Image>(texture);
        canvas->draw(*image);
        const auto shot = canvas->readPixels();
        // The corners are where filtering would first mix in a neighbouring page pixel, here the
        // red one at x = 0.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 2}, std::pair{5, 2}}) {
            EXPECT_PIXEL(*shot, x, y, 0xFF0000FFU);
        }
        EXPECT_PIXEL(*shot, 6, 1, 0xFFFFFFFFU);
        canvas->dispose();
        atlas->dispose();
    }
    // A texture made ahead that no page takes is freed when the start's pages are forgotten.
    const auto before = render::Texture::totalBytes();
    readAndUploadAhead();
    velbric::assets::forgetPagesReadAhead();
    // Released objects may wait in the pool, so it is drained before the total is compared.
    base::ReleasePool::drain();
    EXPECT_EQ(render::Texture::totalBytes(), before);
}

}  // namespace
