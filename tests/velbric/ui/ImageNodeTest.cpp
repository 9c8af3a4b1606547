/*
 * Builds small atlases, fonts and scene files in a scratch folder and checks how frame nodes and
 * labels place, measure, hit-test and read themselves from them. Each test starts from an atlas of
 * two frames loaded on the GPU path, and a flag shared with the fixture switches rendering to the
 * native path in mid-test. The tests look through a node at the display object it draws with, so
 * they depend on that object being the first child of the node's GPU container. Render source and
 * data folders are process-wide settings, so whoever changes them puts them back at the end.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "support/ScratchFolder.h"
#include "velbric/Fixtures.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/Folders.h"
#include "velbric/support/AssetFiles.h"
#include "velbric/support/SceneFiles.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/TextureAtlasFrameNode.h"

namespace {

using namespace test_files;
using base::make;
using base::Ref;
using velbric::assets::TextureAtlas;
using velbric::ui::Label;
using velbric::ui::TextureAtlasFrameNode;

// Kept at namespace scope because the render source installed by SetUp() is a lambda without
// captures. It is read on each call, so a test that flips it changes the path of the next render
// without installing anything again.
bool gNative = false;

class ImageNodeTest : public fixtures::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        gNative = false;
        velbric::assets::setNativeRenderSource([] { return gNative; });
        // One 101 x 51 region with offsets (-10, 5), and a 4 x 4 region with a mask of one solid cell.
        dir.write("p.png", pageImage(128, 64, 1, {{0, 0, {}}, {2, 2, {0, 0, 0, 1}}}, 1));
        // In each list entry the second number picks the region and the last two are its offset,
        // so frame(0) is the 101 x 51 region moved by (-10, 5) and frame(1) is the masked 4 x 4
        // one.
        atlas =
            TextureAtlas::fromFile("a", "",
                                   dir.write("a.atlas", atlasDescription({{"p.png", {{0, 0, 101, 51}, {110, 0, 4, 4}}}},
                                                                         {{"l", {{0, 0, -10, 5}, {0, 1, 0, 0}}}})));
        atlas->loadResources();  // as a screen loads what it shows
    }
    void TearDown() override
    {
        // The atlas goes while the stage and the render source still stand; the source is cleared
        // afterwards so that the next test doesn't inherit this one's flag.
        atlas->dispose();
        atlas = nullptr;
        velbric::assets::setNativeRenderSource(nullptr);
        StageTest::TearDown();
    }
    [[nodiscard]] Ref<velbric::assets::TextureAtlasFrame> frame(int i) const
    {
        return atlas->animations()[0]->frames()[static_cast<std::size_t>(i)];
    }
    // The cast is unchecked: pass a node whose first GPU child is an Image, which a label's is
    // not.
    static velbric::display::Image& imageOf(velbric::core::Node& node)
    {
        return static_cast<velbric::display::Image&>(node.getGpu()->getChildAt(0));
    }

    testing_support::ScratchFolder dir;
    Ref<TextureAtlas> atlas;
};

// By pivot, the image lands at the region's offset minus the pivot: -10 - 20 = -30 across and 5 -
// 30 = -25 down. Once an alignment is set, the region's own size decides and neither offset nor
// pivot shows in the position.
TEST_F(ImageNodeTest, AFrameNodePlacesItsFrameByPivotOrAlignment)
{
    auto node = make<TextureAtlasFrameNode>(frame(0));
    node->setPivotX(20);
    node->setPivotY(30);
    scene->addNode(node);
    auto& image = imageOf(*node);
    EXPECT_FLOAT_EQ(image.x(), -30);
    EXPECT_FLOAT_EQ(image.y(), -25);
    EXPECT_FLOAT_EQ(image.texture()->width(), 101);

    node->setAlign(68);  // right, bottom: the region's bottom-right corner on the origin
    EXPECT_FLOAT_EQ(image.x(), -101);
    EXPECT_FLOAT_EQ(image.y(), -51);
    // Centred both ways: half of 101 x 51 cut to whole pixels, so 50 and 25 rather than 50.5 and
    // 25.5.
    node->setAlign(34);
    EXPECT_FLOAT_EQ(image.x(), -50);
    EXPECT_FLOAT_EQ(image.y(), -25);
    // A refused value must leave the alignment set before it in force.
    EXPECT_THROW(node->setAlign(3), base::ArgumentError);
    EXPECT_EQ(node->align(), 34);

    // Taking the frame away hides the image but keeps it in place, so the reference taken above
    // stays good.
    node->setFrame(nullptr);
    EXPECT_FALSE(image.visible());

    // The copy carries the pivot as well as the alignment, though the alignment is what places the
    // frame at this point.
    auto copy = node->duplicateAs<TextureAtlasFrameNode>();
    EXPECT_EQ(copy->align(), 34);
    EXPECT_EQ(copy->pivotX(), 20);
}

TEST_F(ImageNodeTest, AMaskedFrameTakesTouchesOnlyOnSolidCells)
{
    auto node = make<TextureAtlasFrameNode>(frame(1));
    scene->addNode(node);
    const auto& hit = imageOf(*node).hitFunction();
    ASSERT_TRUE(hit);
    const velbric::display::Rectangle bounds{0, 0, 4, 4};
    // The 2 x 2 mask over a 4 x 4 region makes cells of 2 pixels. Point (3, 3) falls in the last
    // cell, the solid one, and (0, 0) in the first, which is empty; a margin of 10 doesn't make up
    // for an empty cell.
    EXPECT_TRUE(hit(bounds, {3, 3}, 10));
    EXPECT_FALSE(hit(bounds, {0, 0}, 10));
    EXPECT_FALSE(hit(bounds, {5, 3}, 10));  // outside the region, margin or not
}

TEST_F(ImageNodeTest, TheNativePathDrawsTheRegionsPixels)
{
    // The atlas was loaded for the GPU in SetUp(), so this render also has to load it again in its
    // native form.
    gNative = true;
    velbric::display::Image image;
    velbric::display::Bitmap bitmap;
    frame(0)->render(&image, &bitmap, 0, 0, 0x808080);
    EXPECT_TRUE(atlas->loadedNative());
    // On this path the image merely marks the area, with the shared pixel texture stretched to the
    // region's width, while the bitmap receives the real pixels, the offset and the colour. The
    // grey 0x80 becomes a multiplier of 128 / 255.
    EXPECT_EQ(image.texture().get(), &velbric::display::Image::pixelTexture());
    EXPECT_EQ(image.blendMode(), render::BlendMode::None);
    EXPECT_FLOAT_EQ(image.width(), 101);
    ASSERT_TRUE(bitmap.bitmapData());
    EXPECT_EQ(bitmap.bitmapData()->width(), 101);
    EXPECT_EQ(bitmap.bitmapData()->pixel(3, 2), 0xFF000203U);
    EXPECT_FLOAT_EQ(bitmap.x(), -10);
    EXPECT_FLOAT_EQ(bitmap.colorMultipliers()[0], 128.0F / 255.0F);

    // Back on the GPU path the atlas reloads once, and a bitmap target is refused.
    gNative = false;
    frame(1)->render(&image, nullptr);
    EXPECT_FALSE(atlas->loadedNative());
    EXPECT_THROW(frame(0)->render(nullptr, &bitmap), base::Error);
    // Both targets none: nothing happens at all.
    atlas->unloadResources();
    // The atlas is unloaded first so that a render which loaded it needlessly would be noticed.
    frame(0)->render(nullptr, nullptr);
    EXPECT_FALSE(atlas->loaded());
}

TEST_F(ImageNodeTest, ImageNodesLeaveTheSharedPixelsAlone)
{
    // Both arguments are shared by the whole program. A node that disposed them with itself would
    // break whatever else draws with them.
    auto node = make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()),
                                             velbric::display::BitmapData::pixel());
    scene->addNode(node);
    node->dispose();
    EXPECT_FALSE(velbric::display::Image::pixelTexture().disposed());
    EXPECT_FALSE(velbric::display::BitmapData::pixel()->disposed());
}

TEST_F(ImageNodeTest, ALabelDrawsAndMeasuresItsText)
{
    dir.write("fonts/glyphs.png", pageImage(1024, 20, 0));
    auto font = make<velbric::assets::Font>("f", "", dir.write("fonts/f.fnt", fontFile(20, 32, 126, 10)));
    auto label = make<Label>("aaa bbb");
    EXPECT_FALSE(label->touchable());
    label->setFont(font);
    // At 10 pixels a glyph the seven characters need 70, over the limit of 50, so the text breaks
    // at the blank into two lines of 3 x 10 = 30 wide and 2 x 20 = 40 high.
    label->setMaxLineWidth(50);
    font->loadResources();
    scene->addNode(label);
    EXPECT_EQ(label->textWidth(), 30);
    EXPECT_EQ(label->textHeight(), 40);
    auto& glyphs = static_cast<velbric::display::MeshBatch&>(label->getGpu()->getChildAt(0));
    EXPECT_EQ(glyphs.numVertices(), 6 * 4);  // six glyphs; the blank draws nothing
    EXPECT_FLOAT_EQ(glyphs.getBounds(&glyphs).height, 40);

    // Neither refused value may disturb the default alignment, 17.
    EXPECT_THROW(label->setAlign(0), base::ArgumentError);
    EXPECT_THROW(label->setTextAlign(18), base::ArgumentError);
    EXPECT_EQ(label->align(), 17);
    label->setAlign(65);  // bottom: the block ends on the origin
    // textHeight() depends on the alignment: the same two lines gave 40 when hung from the origin
    // and give 0 when they end on it.
    EXPECT_EQ(label->textHeight(), 0);
    // A label without text hides its glyph batch instead of removing it.
    label->setText(std::nullopt);
    EXPECT_EQ(label->textWidth(), 0);
    EXPECT_FALSE(glyphs.visible());
    font->dispose();
}

TEST_F(ImageNodeTest, LabelsAndFrameNodesReadTheirRecords)
{
    dir.write("app/data/common/glyphs.png", pageImage(1024, 20, 0));
    dir.write("app/data/common/f.fnt", fontFile(20, 32, 126, 10));
    velbric::io::Folders::set(dir.file("app"), dir.file("app"));
    // The record is written by hand in the order the reader takes it, so a field added to the
    // format has to be added here at the same place. The scene is opened in "es" below, hence
    // "Hola".
    ByteWriter w = sceneHead({"en", "es"}, {{"Hi"}, {"Hola"}}, {});
    w.u16(0).u16(0).u16(0);
    w.u16(1).str("font").i16(-1).str("../common/f.fnt").str("../common/f.fnt");
    w.u16(0).u16(0).u16(0).u16(0);
    w.u16(1);
    // The group's own field is its number of children; the three records after it are read as
    // those.
    nodeRecord(w, {.id = "screen"}).u16(3);
    nodeRecord(w, {.cls = "velbric.ui::Label", .id = "title"})
        .i16(0)
        .i16(0)
        .u32(0xFF0000)
        .u8(34)
        .u8(2)
        .i8(2)
        .i8(-1)
        .u16(300);
    // The scene holds one text and one font, so the indices -1 and 9 match nothing. The label must
    // come out with neither instead of failing.
    nodeRecord(w, {.cls = "velbric.ui::Label", .id = "empty"}).i16(-1).i16(9).u32(0).u8(17).u8(1).i8(0).i8(0).u16(0);
    nodeRecord(w, {.cls = "velbric.ui::TextureAtlasFrameNode", .id = "pic"}).u8(68).u32(0x00FF00).u8(0);
    dir.write("app/data/s/s.dat", sceneFile(w));
    auto data = make<velbric::core::SceneData>("data/s/s.dat", "es");
    auto screen = base::cast<velbric::core::NodeGroup>(data->getLayout(0));
    auto* title = dynamic_cast<Label*>(&screen->getNodeAt(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hola");
    EXPECT_EQ(title->font(), data->getFont(0));
    EXPECT_EQ(title->align(), 34);
    EXPECT_EQ(title->kerning(), 2);
    EXPECT_EQ(title->leading(), -1);
    EXPECT_EQ(title->maxLineWidth(), 300);
    auto* empty = dynamic_cast<Label*>(&screen->getNodeAt(1));
    EXPECT_FALSE(empty->text());
    EXPECT_FALSE(empty->font());
    auto* pic = dynamic_cast<TextureAtlasFrameNode*>(&screen->getNodeAt(2));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->align(), 68);
    EXPECT_EQ(pic->color(), 0x00FF00U);
    EXPECT_FALSE(pic->smoothing());
    data->dispose();
    // The folders are global and the scratch folder goes with the test.
    velbric::io::Folders::set(".", ".");
}

}  // namespace
