#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "GlFixture.h"
#include "platform/DriverScenes.h"
#include "render/Container.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Sprite3D.h"
#include "render/Stage.h"
#include "render/detail/PainterImpl.h"

namespace {

using base::make;
using base::Ref;
using render::BlendMode;
using render::Container;
using render::Image;
using render::PixelRect;
using render::Quad;
using render::RenderTexture;
using render::Texture;

class PainterTest : public render_test::GlTest {};

/// A texture of four 2 x 2 cells: red, green / blue, white (the last at alpha 100).
Ref<Texture> atlas()
{
    std::vector<std::uint8_t> px(std::size_t{4} * 4 * 4);
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = px.data() + static_cast<std::ptrdiff_t>(y * 4 + x) * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (y < 2) {
                x < 2 ? set(x, y, 255, 0, 0, 255) : set(x, y, 0, 255, 0, 255);
            } else {
                x < 2 ? set(x, y, 0, 0, 255, 255) : set(x, y, 255, 255, 255, 100);
            }
        }
    }
    return Texture::fromPixels(4, 4, px);
}

TEST_F(PainterTest, BlendsTintsAndReadsBack)
{
    auto target = make<RenderTexture>(32, 32);
    target->clear(0xFFFFFF, 1);

    auto red = make<Quad>(16, 16, 0xFF0000);
    red->setAlpha(0.5f);
    target->draw(*red);

    auto page = atlas();
    auto green = make<Image>(Texture::fromTexture(page, {2, 0, 2, 2}));
    green->setScale(4);
    green->setPosition(16, 0);
    target->draw(*green);

    auto tinted = make<Image>(Texture::fromTexture(page, {2, 2, 2, 2}));
    tinted->setScale(4);
    tinted->setPosition(0, 16);
    tinted->setColor(0x0000FF);
    target->draw(*tinted);

    auto added = make<Quad>(8, 8, 0x0000FF);
    added->setPosition(16, 16);
    added->setBlendMode(BlendMode::Add);
    target->draw(*added);

    // A mode registered with its own factors: the source replaces what is below.
    auto replacing = make<Quad>(4, 4, 0xFF0000);
    replacing->setPosition(28, 0);
    replacing->setAlpha(0.5f);
    replacing->setBlendMode(
        render::registerBlendMode("one, zero", {render::BlendFactor::One, render::BlendFactor::Zero}));
    target->draw(*replacing);

    auto bitmap = target->readPixels();
    ASSERT_EQ(bitmap->width(), 32);
    EXPECT_PIXEL(*bitmap, 30, 2, 0x80FF0000u);
    EXPECT_PIXEL(*bitmap, 4, 4, 0xFFFF8080u);    // Red at half over white.
    EXPECT_PIXEL(*bitmap, 20, 4, 0xFF00FF00u);   // The green cell of the atlas, its top row first.
    EXPECT_PIXEL(*bitmap, 4, 20, 0xFF9B9BFFu);   // Blue tint at 100 / 255 over white.
    EXPECT_PIXEL(*bitmap, 20, 20, 0xFFFFFFFFu);  // White plus blue stays white.
    EXPECT_PIXEL(*bitmap, 28, 28, 0xFFFFFFFFu);
}

TEST_F(PainterTest, EraseClearsWhatIsBelow)
{
    auto target = make<RenderTexture>(16, 16);
    target->clear(0x00FF00, 1);
    auto eraser = make<Quad>(8, 16);
    eraser->setBlendMode(BlendMode::Erase);
    target->draw(*eraser);
    auto halfEraser = make<Quad>(8, 16);
    halfEraser->setX(8);
    halfEraser->setAlpha(0.5f);
    target->draw(*halfEraser, nullptr, 1, BlendMode::Erase);
    auto bitmap = target->readPixels();
    EXPECT_EQ(bitmap->getPixel32(4, 8) >> 24, 0u);
    EXPECT_PIXEL(*bitmap, 12, 8, 0x8000FF00u);
}

TEST_F(PainterTest, OneAtlasIsOneDrawCall)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    auto page = atlas();
    for (int i = 0; i < 200; ++i) {
        auto image = make<Image>(Texture::fromTexture(page, {static_cast<float>(i % 2) * 2, 0, 2, 2}));
        const int row = i / 30;
        image->setPosition(static_cast<float>(i % 30), static_cast<float>(row));
        image->setRotation(static_cast<float>(i) * 0.1f);
        image->setAlpha(i % 3 == 0 ? 0.5f : 1.0f);
        stage->addChild(image);
    }
    painter().renderStage(*stage);
    EXPECT_EQ(painter().frameDrawCalls(), 1);

    // Another base texture, or another blend mode, starts a new batch.
    stage->addChild(make<Quad>(4, 4, 0xFF00FF));
    auto add = make<Image>(Texture::fromTexture(page, {0, 0, 2, 2}));
    add->setBlendMode(BlendMode::Add);
    stage->addChild(add);
    painter().renderStage(*stage);
    EXPECT_EQ(painter().frameDrawCalls(), 3);

    // Nothing changed: no need to draw again; a change anywhere in the tree asks for it.
    EXPECT_FALSE(painter().needsRedraw(*stage));
    add->setX(3);
    EXPECT_TRUE(painter().needsRedraw(*stage));
}

/// A one-colour texture of its own (another base texture for each call).
Ref<Texture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    std::vector<std::uint8_t> px(std::size_t{2} * 2 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    }
    return Texture::fromPixels(2, 2, px);
}

Ref<Image> picture(const Ref<Texture>& texture, float x, float y, float size)
{
    auto image = make<Image>(texture);
    image->setScale(size / texture->width());
    image->setPosition(x, y);
    return image;
}

TEST_F(PainterTest, ASmoothPictureOnThePixelGridShowsItsTexelsAndOffItBlendsThem)
{
    // Texels as they are at full alpha, multiplied when faded; nearest on the grid, blended off it.
    auto page = atlas();
    for (const float alpha : {1.0f, 0.5f}) {
        auto target = make<RenderTexture>(16, 8);
        target->clear(0x000000, 1);
        auto on = make<Image>(page);
        on->setAlpha(alpha);
        target->draw(*on);
        auto off = make<Image>(page);
        off->setAlpha(alpha);
        off->setPosition(8.5f, 0);
        target->draw(*off);
        auto bitmap = target->readPixels();
        const std::uint32_t red = alpha == 1 ? 0xFFFF0000u : 0xFF800000u;
        const std::uint32_t green = alpha == 1 ? 0xFF00FF00u : 0xFF008000u;
        EXPECT_PIXEL(*bitmap, 1, 0, red);
        EXPECT_PIXEL(*bitmap, 2, 0, green);
        EXPECT_PIXEL(*bitmap, 1, 3, alpha == 1 ? 0xFF0000FFu : 0xFF000080u);
        // Half a pixel off, the pixel between the red and the green cells is half of each.
        const std::uint32_t between = bitmap->getPixel32(10, 0);
        EXPECT_NEAR(static_cast<int>((between >> 16) & 0xFF), alpha == 1 ? 128 : 64, 3) << render_test::hex(between);
        EXPECT_NEAR(static_cast<int>((between >> 8) & 0xFF), alpha == 1 ? 128 : 64, 3) << render_test::hex(between);
    }
}

TEST(TexelMappingTest, OnlyTexelsLaidOneToOneOnWholePixelsCount)
{
    using V = render::Painter::Impl::BatchVertex;
    // A quad from (x, y), w x h points, showing texels (tx, ty) to (tx + tw, ty + th) of an 8 x 8 texture.
    const auto quad = [](float x, float y, float w, float h, float tx, float ty, float tw, float th) {
        const float u0 = tx / 8, v0 = ty / 8, u1 = (tx + tw) / 8, v1 = (ty + th) / 8;
        return std::array<V, 4>{V{x, y, 1, u0, v0}, V{x + w, y, 1, u1, v0}, V{x, y + h, 1, u0, v1},
                                V{x + w, y + h, 1, u1, v1}};
    };
    auto turned = quad(10, 20, 4, 2, 2, 2, 4, 2);  // Its x following the texels' y: a quarter turn.
    std::swap(turned[1].u, turned[2].u);
    std::swap(turned[1].v, turned[2].v);
    auto perspective = quad(10, 20, 4, 2, 2, 2, 4, 2);
    perspective[3].w = 2;
    struct Case {
        const char* name;
        std::array<V, 4> vertices;
        float scale;
        bool exact;
    } const cases[] = {
        {"on the grid", quad(10, 20, 4, 2, 2, 2, 4, 2), 1, true},
        {"mirrored", quad(14, 20, -4, 2, 2, 2, 4, 2), 1, true},
        {"upside down", quad(10, 22, 4, -2, 2, 2, 4, 2), 1, true},
        {"half a pixel off", quad(10.5f, 20, 4, 2, 2, 2, 4, 2), 1, false},
        {"stretched", quad(10, 20, 8, 2, 2, 2, 4, 2), 1, false},
        {"half a texel in", quad(10, 20, 4, 2, 2.5f, 2, 4, 2), 1, false},
        {"half-size points on a screen of two pixels a point", quad(5, 10, 2, 1, 2, 2, 4, 2), 2, true},
        {"whole points on a screen of two pixels a point", quad(10, 20, 4, 2, 2, 2, 4, 2), 2, false},
        {"turned", turned, 1, false},
        {"in perspective", perspective, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::detail::mapsTexelsToPixels(c.vertices, 8, 8, c.scale), c.exact) << c.name;
    }
}

TEST_F(PainterTest, MeshesJoinAnEarlierBatchOnlyWhenNothingBetweenOverlapsThem)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    auto page = atlas();
    const auto red = Texture::fromTexture(page, {0, 0, 2, 2});
    const auto green = Texture::fromTexture(page, {2, 0, 2, 2});
    stage->addChild(picture(red, 0, 0, 10));
    stage->addChild(picture(plain(0, 0, 255), 20, 0, 10));
    stage->addChild(picture(green, 40, 0, 10));  // Clear of the blue square: joins the red one.
    painter().renderStage(*stage);
    EXPECT_EQ(painter().frameDrawCalls(), 2);

    // Over the blue square, the atlas must wait for it: three calls, and green on top.
    stage->addChild(picture(green, 25, 5, 10));
    painter().renderStage(*stage);
    EXPECT_EQ(painter().frameDrawCalls(), 3);
    auto pixels = painter().readBackBuffer(0, 0, kWidth, kHeight);
    EXPECT_PIXEL(*pixels, 22, 2, 0xFF0000FFu);
    EXPECT_PIXEL(*pixels, 27, 7, 0xFF00FF00u);
    EXPECT_PIXEL(*pixels, 2, 2, 0xFFFF0000u);
}

// The frame loop draws a planned frame rectangle by rectangle: the frame's figure is the sum of
// them all, and a frame with nothing to draw adds nothing.
TEST_F(PainterTest, AFrameDrawnInRectanglesCountsTheCallsOfThemAll)
{
    painter().setBackBufferKept(true);
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->addChild(picture(plain(255, 0, 0), 2, 2, 10));  // Two textures on the left.
    stage->addChild(picture(plain(0, 255, 0), 4, 30, 10));
    stage->addChild(picture(plain(0, 0, 255), 44, 20, 12));  // One on the right.
    std::array<render::Stage*, 1> layers{stage.get()};
    const std::int64_t total = painter().totalDrawCalls();
    ASSERT_EQ(painter().planFrame(layers, stage->color()).size(), 1U);
    const std::array<PixelRect, 2> halves{{{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth / 2, kHeight}}};
    for (const PixelRect& half : halves) {
        painter().clipFrame(&half);
        painter().renderStage(*stage);
    }
    painter().clipFrame(nullptr);
    EXPECT_EQ(painter().frameDrawCalls(), 3);
    EXPECT_EQ(painter().totalDrawCalls() - total, 3);
    auto pixels = painter().readBackBuffer(0, 0, kWidth, kHeight);
    EXPECT_PIXEL(*pixels, 6, 6, 0xFFFF0000u);
    EXPECT_PIXEL(*pixels, 50, 26, 0xFF0000FFu);

    EXPECT_TRUE(painter().planFrame(layers, stage->color()).empty());
    painter().clipFrame(nullptr);
    EXPECT_EQ(painter().frameDrawCalls(), 3) << "still the last drawn frame's";
    EXPECT_EQ(painter().totalDrawCalls() - total, 3);
}

TEST_F(PainterTest, ReorderedBatchesDrawTheSamePixelsAsTreeOrder)
{
    // Cards as a catalogue lays them out: a ground from one atlas, a badge from another atlas,
    // a label of its own texture over the badge's corner; one card overlaps its neighbour, one
    // turns, and the badges blend in three ways.
    auto stage = make<render::Stage>(kWidth, kHeight);
    auto page = atlas();
    const auto ground = Texture::fromTexture(page, {2, 2, 2, 2});
    const auto badge = Texture::fromTexture(atlas(), {0, 0, 2, 2});
    for (int i = 0; i < 16; ++i) {
        auto card = make<Container>();
        const int row = i / 4;
        card->setPosition(static_cast<float>(i % 4) * 16 - (i == 6 ? 6.0f : 0.0f), static_cast<float>(row) * 16);
        card->addChild(picture(ground, 0, 0, 14));
        auto mark = picture(badge, 8, 4, 5);
        if (i % 3 == 1) {
            mark->setBlendMode(BlendMode::Add);
        } else if (i % 7 == 2) {
            mark->setBlendMode(BlendMode::Multiply);
        }
        if (i == 9) {
            card->setRotation(0.4f);
        }
        mark->setAlpha(i % 2 == 0 ? 0.6f : 1.0f);
        card->addChild(mark);
        card->addChild(picture(plain(static_cast<std::uint8_t>(i * 16), 200, 40, 180), 2, 3, 8));
        stage->addChild(card);
    }

    painter().setReordering(false);
    painter().renderStage(*stage);
    const int treeOrderCalls = painter().frameDrawCalls();
    auto expected = painter().readBackBuffer(0, 0, kWidth, kHeight);
    painter().setReordering(true);
    painter().renderStage(*stage);
    const int reorderedCalls = painter().frameDrawCalls();
    auto drawn = painter().readBackBuffer(0, 0, kWidth, kHeight);

    EXPECT_EQ(treeOrderCalls, 48);
    EXPECT_LE(reorderedCalls, 28);  // The 16 labels, a ground, three kinds of badge, a few more.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += drawn->getPixel32(x, y) != expected->getPixel32(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PainterTest, MasksNestByScissorAndStencil)
{
    auto target = make<RenderTexture>(40, 40);
    target->clear(0xFFFFFF, 1);
    auto outer = make<Container>();
    auto inner = make<Container>();
    outer->addChild(inner);
    inner->addChild(make<Quad>(40, 40, 0xFF0000));

    // Outer: a rectangle on the axes, clipped by scissor. Inner: a rotated quad, by stencil.
    auto rect = make<Quad>(30, 30);
    rect->setPosition(10, 10);
    outer->setMask(rect);
    auto diamond = make<Quad>(20, 20);
    diamond->setPivot(10, 10);
    diamond->setPosition(10, 10);
    diamond->setRotation(0.7853982f);
    inner->setMask(diamond);
    target->draw(*outer);

    auto bitmap = target->readPixels();
    EXPECT_PIXEL(*bitmap, 12, 12, 0xFFFF0000u);  // Inside both.
    EXPECT_PIXEL(*bitmap, 5, 10, 0xFFFFFFFFu);   // Inside the diamond, outside the rectangle.
    EXPECT_PIXEL(*bitmap, 18, 18, 0xFFFFFFFFu);  // Inside the rectangle, past the diamond's edge.
    EXPECT_PIXEL(*bitmap, 30, 30, 0xFFFFFFFFu);

    // A picture mask: only where its texture is opaque.
    auto page = atlas();
    auto picture = make<Image>(Texture::fromTexture(page, {0, 0, 4, 4}));
    picture->setScale(10);  // The bottom right cell is under half opaque: it masks nothing.
    auto blue = make<Quad>(40, 40, 0x0000FF);
    blue->setMask(picture);
    target->clear(0xFFFFFF, 1);
    target->draw(*blue);
    bitmap = target->readPixels();
    EXPECT_PIXEL(*bitmap, 5, 5, 0xFF0000FFu);
    EXPECT_PIXEL(*bitmap, 35, 35, 0xFFFFFFFFu);
}

TEST_F(PainterTest, CapturesASubtreeInItsOwnSpace)
{
    auto group = make<Container>();
    group->setPosition(100, 100);  // Its own transform does not apply.
    group->setAlpha(0.2f);
    auto quad = make<Quad>(10, 10, 0x00FF00);
    quad->setPosition(5, 5);
    group->addChild(quad);
    auto bitmap = painter().drawToBitmap(*group, 20, 20);
    EXPECT_PIXEL(*bitmap, 2, 2, 0xFFFFFFFFu);
    EXPECT_PIXEL(*bitmap, 7, 7, 0xFF00FF00u);
    EXPECT_PIXEL(*bitmap, 16, 16, 0xFFFFFFFFu);
    const auto argb = bitmap->toArgbBytes();
    EXPECT_EQ(argb[(7 * 20 + 7) * 4 + 0], 0xFF);  // Alpha first.
    EXPECT_EQ(argb[(7 * 20 + 7) * 4 + 2], 0xFF);
}

TEST_F(PainterTest, StageDrawsToTheBackBufferAndTurnedSpritesInPerspective)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0x000000);
    auto card = make<render::Sprite3D>();
    card->addChild(make<Quad>(40, 40, 0xFFFFFF));
    card->setPivot(20, 20);
    card->setPosition(32, 32);
    card->setRotationY(1.2f);
    stage->addChild(card);
    painter().renderStage(*stage);
    auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
    EXPECT_PIXEL(*bitmap, 32, 32, 0xFFFFFFFFu);
    EXPECT_PIXEL(*bitmap, 32, 14, 0xFFFFFFFFu);  // The centre column keeps its full height.
    EXPECT_PIXEL(*bitmap, 16, 32, 0xFF000000u);  // Turned: much narrower than 40.
    // The near edge is taller than the far one.
    int leftHeight = 0, rightHeight = 0;
    for (int y = 0; y < kHeight; ++y) {
        leftHeight += (bitmap->getPixel32(26, y) & 0xFF) > 128 ? 1 : 0;
        rightHeight += (bitmap->getPixel32(38, y) & 0xFF) > 128 ? 1 : 0;
    }
    EXPECT_NE(leftHeight, rightHeight);
}

}  // namespace

namespace {

TEST(BlendModeTest, NamesAndRegisteredFactors)
{
    using render::BlendFactor;
    EXPECT_EQ(render::blendModeFromName("erase"), BlendMode::Erase);
    EXPECT_EQ(render::blendModeName(BlendMode::Add), "add");
    EXPECT_EQ(render::blendModeFromName("no such mode"), BlendMode::Normal);
    const BlendMode particles =
        render::registerBlendMode("sourceAlpha, one", {BlendFactor::SourceAlpha, BlendFactor::One});
    EXPECT_GE(static_cast<int>(particles), render::kFirstRegistered);
    EXPECT_EQ(render::blendModeFromName("sourceAlpha, one"), particles);
    EXPECT_EQ(render::blendModeName(particles), "sourceAlpha, one");
    EXPECT_EQ(render::blendFactors(particles).source, BlendFactor::SourceAlpha);
    EXPECT_EQ(render::registerBlendMode("sourceAlpha, one", {BlendFactor::One, BlendFactor::One}), particles);
    EXPECT_EQ(render::blendFactors(particles).source, BlendFactor::One);
    EXPECT_EQ(render::registerBlendMode("normal", {BlendFactor::Zero, BlendFactor::Zero}), BlendMode::Normal);
    EXPECT_EQ(render::blendFactors(BlendMode::Normal).destination, BlendFactor::OneMinusSourceAlpha);

    EXPECT_EQ(render::blendFactorFromName("oneMinusSourceAlpha", BlendFactor::Zero), BlendFactor::OneMinusSourceAlpha);
    EXPECT_EQ(render::blendFactorFromName("770", BlendFactor::Zero), BlendFactor::SourceAlpha);
    EXPECT_EQ(render::blendFactorFromName("0x303", BlendFactor::Zero), BlendFactor::OneMinusSourceAlpha);
    EXPECT_EQ(render::blendFactorFromName("bogus", BlendFactor::One), BlendFactor::One);
}

}  // namespace

// What a present sends is held by the display, after the present: a frame's plan places no hold
// of its own, which in a frame that presented nothing before it held nothing new.
TEST_F(PainterTest, AFramesPlanPlacesNoHold)
{
    ASSERT_TRUE(platform::DriverScenes::holding()) << "the tests' machines draw in software, with fences";
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->addChild(make<Quad>(10, 10, 0xFF0000));
    const std::array<render::Stage*, 1> layers{stage.get()};
    painter().planFrame(layers, 0);
    painter().clipFrame(nullptr);
    const std::size_t placed = platform::DriverScenes::placed();
    for (int frame = 0; frame < 3; ++frame) {
        painter().planFrame(layers, 0);
        painter().clipFrame(nullptr);
    }
    EXPECT_EQ(platform::DriverScenes::placed(), placed);
}
