/*
 * Checks images, containers and the debug overlay without any scene: when an image shows and where
 * it can be hit, how a container hands its stage and node to what it holds, and how the overlay
 * folds and limits its log. Hit points are given in the image's own coordinates. The overlay test
 * leaves the shared instance off and enables one it makes itself.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "base/Log.h"
#include "render/Stage.h"
#include "velbric/core/DebugScene.h"
#include "velbric/display/Image.h"
#include "velbric/display/Quad.h"

namespace {

using namespace fixtures;
using velbric::core::DebugScene;
using velbric::display::Image;
using velbric::display::Point;
using velbric::display::Sprite;

class RenderObjectTest : public testing_support::EngineTest {};

TEST_F(RenderObjectTest, ImagesShowTheirTextureOrHide)
{
    auto image = make<Image>();
    EXPECT_FALSE(image->visible());
    // An image without a texture holds the shared null texture rather than a null pointer;
    // visibility follows from that.
    EXPECT_EQ(image->texture().get(), &Image::nullTexture());
    image->setTexture(render::Texture::empty(100, 50));
    EXPECT_TRUE(image->visible());
    EXPECT_EQ(image->getBounds(image.get()).width, 100);
    image->setTexture(nullptr);
    EXPECT_FALSE(image->visible());

    image->setColor(0xFF123456);
    // The top byte is dropped, leaving the 24 bits of colour.
    EXPECT_EQ(image->color(), 0x123456u);
}

TEST_F(RenderObjectTest, ImageHitTestsWidenByTheMargin)
{
    auto image = make<Image>(render::Texture::empty(100, 100));
    struct Case {
        int margin;
        Point point;
        bool hit;
    };
    // With margin 10 the 100 x 100 area reaches from -10 to 110 and the outer edge is excluded:
    // -9.9 hits, -10 misses. With margin 0 the left and top edge count as inside, the right edge
    // at 100 does not.
    for (const Case& c : {Case{10, {-9.9f, 50}, true}, Case{10, {-10, 50}, false}, Case{0, {0, 0}, true},
                          Case{0, {100, 50}, false}, Case{10, {109, 109}, true}}) {
        image->setHitTouchMargin(c.margin);
        EXPECT_EQ(image->hitTest(c.point) != nullptr, c.hit) << c.margin << " " << c.point.x << "," << c.point.y;
    }
    image->setHitFunction([](const auto&, const auto&, int) { return false; });
    EXPECT_EQ(image->hitTest({50, 50}), nullptr);
    // Null brings the built-in test back, so the next miss is due to the touchable flag alone.
    image->setHitFunction(nullptr);
    image->setTouchable(false);
    EXPECT_EQ(image->hitTest({50, 50}), nullptr);

    // The shared pixel stretched by its scale: the margin is in the parent's units over the scale.
    auto pixel = make<Image>(base::ref(&Image::pixelTexture()));
    pixel->setScaleX(100);
    pixel->setScaleY(100);
    EXPECT_NE(pixel->hitTest({0.5f, 0.5f}), nullptr);
    // In the image's own units the margin is 0.1 / 100 = 0.001, so 1.0 lies within 1.001 and 1.01
    // does not.
    EXPECT_NE(pixel->hitTest({1.0f, 0.5f}), nullptr);  // 100 units across, 0.1 margin.
    EXPECT_EQ(pixel->hitTest({1.01f, 0.5f}), nullptr);
}

TEST_F(RenderObjectTest, ContainersPassTheirRootAndNodeDown)
{
    auto root = make<Sprite>();
    auto stage = make<render::Stage>(10, 10);
    root->setBase(stage.get());
    auto node = make<Box>();
    auto child = make<Sprite>();
    auto image = make<Image>();
    // The image joins before child has a stage or node, so both must later travel down two levels.
    child->addChild(image);
    root->setNode(node.get());
    root->addChild(child);
    EXPECT_EQ(child->base(), stage.get());
    EXPECT_EQ(image->base(), stage.get());
    EXPECT_EQ(child->node(), node.get());

    // A child with a node of its own keeps it; setting a node on a container overwrites all.
    auto other = make<Box>();
    auto owned = make<Sprite>();
    owned->setNode(other.get());
    root->addChild(owned);
    EXPECT_EQ(owned->node(), other.get());
    root->setNode(other.get());
    EXPECT_EQ(image->node(), other.get());

    // Removal clears the stage for the whole removed branch, not just its top.
    root->removeChild(*child);
    EXPECT_EQ(image->base(), nullptr);
    EXPECT_EQ(image->node(), other.get());  // The node stays with a removed child.
    auto loose = make<Sprite>();
    loose->setBase(stage.get());
    auto rootless = make<Sprite>();
    rootless->addChild(loose);
    EXPECT_EQ(loose->base(), stage.get());  // A container without a root leaves the child's.
}

TEST_F(RenderObjectTest, TheDebugOverlayIsOffAndItsLogFoldsRepeats)
{
    DebugScene& off = DebugScene::instance();
    EXPECT_EQ(off.mode(), 0u);
    // While the mode is 0, these calls leave no block behind.
    off.info("nothing");
    off.warning("nothing");
    off.stopTest(5);
    EXPECT_TRUE(off.blocks().empty());
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    off.error("Font.load()");  // Off, but an error still reaches standard error.
    EXPECT_EQ(errors, (std::vector<std::string>{"[ERROR] Font.load()"}));
    EXPECT_TRUE(off.blocks().empty());

    auto overlay = make<DebugScene>();
    overlay->enable(1, "1.0");
    overlay->enable(2, "2.0");  // Once only.
    EXPECT_EQ(overlay->mode(), 1u);
    for (int i = 0; i < 3; ++i) {
        overlay->warning("low memory");
    }
    ASSERT_EQ(overlay->blocks().size(), 1u);
    // Equal messages in a row share one block, which carries the count.
    EXPECT_EQ(overlay->blocks().back().text, "[WARNING] low memory #3");
    for (int i = 0; i < 21; ++i) {
        overlay->info("line " + std::to_string(i));
    }
    EXPECT_EQ(overlay->blocks().size(), 20u);
    EXPECT_EQ(overlay->blocks().front().text, "line 1");

    // Digits are grouped in threes and padded on the left to the width: nine characters and three
    // spaces make 12. Width 0 pads nothing.
    EXPECT_EQ(DebugScene::formatNumber(1234567, ".", 12), "   1.234.567");
    EXPECT_EQ(DebugScene::formatNumber(1100, ".", 0), "1.100");
    // Groups after the first keep their leading zeros, so 1010 must not turn into "1.10".
    EXPECT_EQ(DebugScene::formatNumber(1010, ".", 0), "1.010");
}

}  // namespace
