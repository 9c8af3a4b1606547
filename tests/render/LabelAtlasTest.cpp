#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "render/Container.h"
#include "render/TextField.h"
#include "render/Texture.h"
#include "render/detail/LabelAtlas.h"

namespace {

using base::make;
using render::Container;
using render::TextField;
using render::detail::LabelAtlas;

class LabelAtlasTest : public render_test::GlTest {
protected:
    static render::TextFormat format(float size = 18)
    {
        render::TextFormat f;
        f.font = "DejaVu Sans";
        f.size = size;
        f.color = 0x203040;
        return f;
    }
};

TEST_F(LabelAtlasTest, LabelsOfAScreenDrawInOneCallAndTheirPagesGoWithThem)
{
    const auto bytes = render::Texture::totalBytes();
    auto screen = make<Container>();
    for (int i = 0; i < 15; ++i) {
        auto label = make<TextField>(240, 60, "Unit " + std::to_string(i + 1), format());
        label->setPosition(static_cast<float>(i % 4) * 250, static_cast<float>(i / 4) * 70);
        screen->addChild(label);
    }
    const auto calls = painter().totalDrawCalls();
    auto first = painter().drawToBitmap(*screen, 1000, 300);
    EXPECT_EQ(painter().totalDrawCalls() - calls, 1);
    EXPECT_EQ(LabelAtlas::pages(), 1);
    // Each label holds only its painted part: far less than fifteen boxes of 240 x 60.
    EXPECT_LE(render::Texture::totalBytes() - bytes, LabelAtlas::kPageWidth * LabelAtlas::kPageHeight * 4);

    // Texts changed again and again take the places they gave back.
    auto& label = static_cast<TextField&>(screen->getChildAt(3));
    for (int round = 0; round < 200; ++round) {
        label.setText(round % 2 == 0 ? "Unit 4 again" : "Unit 4");
        (void)painter().drawToBitmap(*screen, 1000, 300);
    }
    EXPECT_EQ(LabelAtlas::pages(), 1);
    auto last = painter().drawToBitmap(*screen, 1000, 300);
    EXPECT_TRUE(std::ranges::equal(last->rgba(), first->rgba()));

    screen->dispose();  // With its labels.
    base::ReleasePool::drain();
    EXPECT_EQ(LabelAtlas::pages(), 0);
    EXPECT_EQ(render::Texture::totalBytes(), bytes);
}

TEST_F(LabelAtlasTest, ALabelShowsNothingOfItsNeighboursOnThePage)
{
    // Red blocks cut by their boxes fill their places to the edge. A smaller blue block takes a
    // place among theirs, beside one and where another was: drawn between pixels, so that every
    // edge is smoothed, it must show no red, and its edges fade as its own texture's would.
    render::TextFormat red = format(24);
    red.color = 0xFF0000;
    auto blocks = make<Container>();
    for (int i = 0; i < 6; ++i) {
        auto block = make<TextField>(60, 14, "\u2588\u2588\u2588\u2588", red);
        block->setY(static_cast<float>(i) * 20);
        blocks->addChild(block);
    }
    (void)painter().drawToBitmap(*blocks, 60, 120);
    blocks->getChildAt(2).dispose();
    render::TextFormat blue = format(24);
    blue.color = 0x0000FF;
    auto holder = make<Container>();
    auto block = make<TextField>(12, 14, "\u2588\u2588", blue);
    block->setPosition(3.7f, 2.7f);
    holder->addChild(block);
    auto shown = painter().drawToBitmap(*holder, 40, 20, 0);
    int blue_pixels = 0;
    int reds = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t p = shown->getPixel32(x, y);
            blue_pixels += (p & 0xFF) > 0 ? 1 : 0;
            reds += ((p >> 16) & 0xFF) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(blue_pixels, 120);
    EXPECT_EQ(reds, 0);
    EXPECT_EQ(LabelAtlas::pages(), 1);
}

TEST(LabelPageTest, PlacesAreTakenOnShelvesAndGivenBack)
{
    LabelAtlas::Page page(100, 40);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(page.take(60, 10, x, y));  // A shelf 16 high at the top.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(page.take(40, 13, x, y));  // The rest of that shelf.
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(page.take(30, 20, x, y));  // A second shelf, 24 high.
    EXPECT_EQ(y, 16);
    EXPECT_FALSE(page.take(10, 30, x, y));  // Taller than the page has left.
    EXPECT_FALSE(page.take(101, 5, x, y));

    page.give(60, 0, 40);
    ASSERT_TRUE(page.take(25, 12, x, y));  // Into the span given back.
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0);
    page.give(0, 0, 60);
    page.give(60, 0, 25);
    ASSERT_TRUE(page.take(100, 16, x, y));  // Spans given back join into the whole shelf.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    page.give(0, 0, 100);
    page.give(0, 16, 30);
    EXPECT_EQ(page.used(), 0);
    ASSERT_TRUE(page.take(10, 40, x, y));  // Empty shelves gave their height back.
    EXPECT_EQ(y, 0);
}

}  // namespace
