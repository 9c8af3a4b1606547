/*
 * Draws small blue boxes with glow filters through a real GL context and judges the halo by single
 * pixels beside them. The fixture links a stage, a scene and the scene's GPU object, and box() and
 * shot() add nodes and read the picture back. A velbric filter can serve several nodes, and
 * nodeCount() follows how many are attached to it at the moment. The tests change the filter or
 * the nodes, then check both that count and the pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Error.h"
#include "render/GlFixture.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "velbric/Fixtures.h"
#include "velbric/core/Scene.h"
#include "velbric/filters/GlowFilter.h"

namespace {

using base::make;
using base::Ref;
using fixtures::Box;
using velbric::filters::FilterFactory;
using velbric::filters::GlowFilter;

/// Nodes on a GPU stage over a real GL context; `shot` draws the scene and reads it back.
class FilterTest : public render_test::GlTest {
protected:
    // The GL context has to exist before the stage and scene. _createGpu() comes before getGpu()
    // is handed to the stage, since that is the object being added.
    void SetUp() override
    {
        GlTest::SetUp();
        stage = make<render::Stage>(kWidth, kHeight);
        scene = make<velbric::core::Scene>();
        scene->_createGpu();
        stage->addChild(Ref<render::DisplayObject>(scene->getGpu()));
        scene->setStage(stage.get());
    }
    // Undoes SetUp in reverse: the scene goes before the stage it is set on, and both references
    // are dropped while the GL context still exists.
    void TearDown() override
    {
        scene->dispose();
        stage->dispose();
        scene = nullptr;
        stage = nullptr;
        GlTest::TearDown();
    }
    // A blue 16 by 16 square with its corner at x, y. box(4, 24) covers x 4 to 19 and y 24 to 39,
    // so a probe at (2, 32) lies just left of it at mid height.
    Ref<Box> box(float x, float y)
    {
        auto b = make<Box>(16.0F, 16.0F);
        b->color = 0x0000FF;
        b->setPosition(x, y);
        scene->addNode(b);
        return b;
    }
    Ref<render::Bitmap> shot(const char* name)
    {
        auto target = make<render::RenderTexture>(kWidth, kHeight);
        // An opaque white ground makes a pixel without halo read exactly 0xFFFFFFFF, which is what
        // white() compares with.
        target->clear(0xFFFFFF, 1);
        target->draw(*scene->getGpu());
        auto bitmap = target->readPixels();
        // Pictures are saved only when the variable is set; getenv returns null otherwise.
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            bitmap->savePng(std::string(dir) + "/" + name + ".png");
        }
        target->dispose();
        return bitmap;
    }
    /// A red halo over white: red stays full while blue drops.
    static bool reddish(const render::Bitmap& b, int x, int y)
    {
        // Pixels are ARGB, so red is bits 16 to 23 and blue the lowest byte. Half-strength red
        // over white gives 0xFFFF8080: red 255, blue 128, so it counts. White fails on blue 255,
        // and the box itself fails on red 0.
        const std::uint32_t p = b.getPixel32(x, y);
        return ((p >> 16) & 0xFF) == 0xFF && (p & 0xFF) < 0xF0;
    }
    static bool white(const render::Bitmap& b, int x, int y) { return b.getPixel32(x, y) == 0xFFFFFFFFU; }

    Ref<render::Stage> stage;
    Ref<velbric::core::Scene> scene;
};

TEST_F(FilterTest, AGlowShowsAroundItsNodesAndFollowsItsAlpha)
{
    auto left = box(4, 24);
    auto right = box(44, 24);
    auto glow = FilterFactory::createGlowFilter(0xFF0000, 0, 8, 8, 1);  // Alpha 0: nothing shows.
    left->setFilter(glow);
    right->setFilter(glow);
    EXPECT_EQ(glow->nodeCount(), 2);
    auto bitmap = shot("glow-alpha0");
    EXPECT_TRUE(white(*bitmap, 2, 32));
    EXPECT_TRUE(white(*bitmap, 62, 32));

    glow->setAlpha(1);  // Both nodes take the change.
    bitmap = shot("glow-shared");
    EXPECT_TRUE(reddish(*bitmap, 2, 32));
    EXPECT_TRUE(reddish(*bitmap, 62, 32));
    EXPECT_EQ(bitmap->getPixel32(12, 32), 0xFF0000FFU);  // The shape itself stays on top.

    // A pulse fades the halo it has, rendering nothing again.
    const render::Filter& drawn = *left->getGpu()->filter();
    // The count is taken after the full-strength shot. Comparing it after the next shot, on the
    // same filter object, shows that the new alpha needed no new render.
    const int renders = drawn.renderCount();
    const std::uint32_t fullBlue = bitmap->getPixel32(2, 32) & 0xFF;
    glow->setAlpha(0.5);
    bitmap = shot("glow-half");
    EXPECT_TRUE(reddish(*bitmap, 2, 32));
    // Blue rises towards white as the red halo thins, so more blue means a weaker glow.
    EXPECT_GT(bitmap->getPixel32(2, 32) & 0xFF, fullBlue);
    EXPECT_EQ(drawn.renderCount(), renders);

    glow->setColor(0x00FF00);
    bitmap = shot("glow-green");
    // Probed beside the right box, to show that the shared colour reaches the second node as well.
    const std::uint32_t halo = bitmap->getPixel32(62, 32);
    EXPECT_EQ((halo >> 8) & 0xFF, 0xFFU);
    EXPECT_LT((halo >> 16) & 0xFF, 0xF0U);

    right->setFilter(nullptr);  // The other keeps glowing.
    EXPECT_EQ(glow->nodeCount(), 1);
    bitmap = shot("glow-one");
    EXPECT_TRUE(white(*bitmap, 62, 32));
    // Only "not white" is asked, because the glow is green by now and reddish() would fail.
    EXPECT_FALSE(white(*bitmap, 2, 32));

    glow->detachAll();  // Every former node has none.
    EXPECT_EQ(left->filter(), nullptr);
    EXPECT_EQ(glow->nodeCount(), 0);
    EXPECT_TRUE(white(*shot("glow-none"), 2, 32));
}

TEST_F(FilterTest, NodesKeepTheirFilterAcrossContainersAndShareItWithCopies)
{
    auto node = box(24, 24);
    auto glow = make<GlowFilter>(0xFF0000, 1, 8, 8, 1);
    node->setFilter(glow);
    // A raw pointer kept to compare identity: the GPU filter must be the same object after the
    // blurY change, not an equal new one.
    const auto* gpu = node->getGpu()->filter().get();
    ASSERT_NE(gpu, nullptr);
    glow->setBlurY(20);  // The GPU glow takes blurX only: same object, same radius.
    EXPECT_EQ(node->getGpu()->filter().get(), gpu);
    EXPECT_FLOAT_EQ(static_cast<const render::GlowFilter*>(gpu)->blur(), 8);

    scene->removeNode(*node);  // The container goes, and its GPU glow with it.
    EXPECT_EQ(glow->nodeCount(), 0);
    // The node remembers its filter while it is out of the scene; only the attachment is gone.
    // Adding it again therefore brings the glow back without another setFilter().
    EXPECT_EQ(node->filter(), glow);
    scene->addNode(node);
    EXPECT_EQ(glow->nodeCount(), 1);
    EXPECT_TRUE(reddish(*shot("glow-back"), 21, 32));

    auto copy = base::cast<Box>(node->duplicate());
    EXPECT_EQ(copy->filter(), glow);
    node->dispose();
    // The copy names the same filter but does not count, as it has not been attached in a scene.
    EXPECT_EQ(glow->nodeCount(), 0);

    // A different filter detaches the old one; the native path shares one filter object.
    auto other = FilterFactory::createBlurFilter();
    copy->setFilter(glow);
    EXPECT_TRUE(glow->getNative(copy.get()));
    EXPECT_EQ(glow->getNative(copy.get()), glow->getNative(copy.get()));
    copy->setFilter(other);
    EXPECT_FALSE(glow->hasNative());
    EXPECT_EQ(glow->nodeCount(), 0);
    // Nothing here adds the copy to the scene, so the fixture's scene->dispose() is not relied on
    // to release it.
    copy->dispose();
}

TEST_F(FilterTest, FactoryDefaultsAndCopies)
{
    auto glow = FilterFactory::createGlowFilter();
    EXPECT_EQ(glow->color(), 0xFF0000U);
    EXPECT_DOUBLE_EQ(glow->alpha(), 1);
    EXPECT_DOUBLE_EQ(glow->blurX(), 4);
    EXPECT_DOUBLE_EQ(glow->blurY(), 4);
    EXPECT_DOUBLE_EQ(glow->resolution(), 0.5);
    // The copy is a separate object with the same settings, unlike the node copy above, which
    // shares its filter.
    auto copy = base::cast<GlowFilter>(glow->duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, glow);
    EXPECT_EQ(copy->color(), 0xFF0000U);
    auto fresh = glow->getGpu();
    EXPECT_FLOAT_EQ(static_cast<render::GlowFilter&>(*fresh).resolution(), 0.5F);
    EXPECT_EQ(glow->nodeCount(), 0);  // Made without a node: tracked nowhere.
    EXPECT_DOUBLE_EQ(FilterFactory::createBlurFilter()->resolution(), 1);
    EXPECT_TRUE(FilterFactory::createColorMatrixFilter()->matrix().empty());
}

}  // namespace
