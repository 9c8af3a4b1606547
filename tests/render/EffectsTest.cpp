#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "render/Canvas.h"
#include "render/Container.h"
#include "render/Filter.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Sprite3D.h"
#include "render/Stage.h"
#include "render/TextField.h"
#include "render/Texture.h"

namespace {

using base::make;
using render::Canvas;
using render::Color;
using render::Container;
using render::Quad;
using render::RenderTexture;
using render::TextField;

class EffectsTest : public render_test::GlTest {
protected:
    /// Saves a picture for a person to look at when KIDORA_SHOTS names a folder.
    static void keep(const render::Bitmap& bitmap, const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            bitmap.savePng(std::string(dir) + "/" + name + ".png");
        }
    }
};

int darkPixels(const render::Bitmap& b, render::Rect area = {})
{
    if (area.empty()) {
        area = {0, 0, static_cast<float>(b.width()), static_cast<float>(b.height())};
    }
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
            count += (b.getPixel32(x, y) & 0xFF) < 128 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(EffectsTest, BlurSpreadsAndIsCachedWhileNothingChanges)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0xFFFFFF);
    auto group = make<Container>();
    auto square = make<Quad>(16, 16, 0x000000);
    group->addChild(square);
    group->setPosition(24, 24);
    stage->addChild(group);
    auto blur = make<render::BlurFilter>(6, 6);
    group->setFilter(blur);

    painter().renderStage(*stage);
    auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
    keep(*bitmap, "blur");
    EXPECT_EQ(blur->renderCount(), 1);
    const auto inside = bitmap->getPixel32(32, 32) & 0xFF;
    const auto edge = bitmap->getPixel32(24, 32) & 0xFF;
    const auto outside = bitmap->getPixel32(20, 32) & 0xFF;
    EXPECT_LT(inside, 40u);
    EXPECT_GT(edge, inside);
    EXPECT_LT(outside, 250u);  // The blur reaches beyond the square.
    EXPECT_GT(outside, edge);
    EXPECT_PIXEL(*bitmap, 2, 2, 0xFFFFFFFFu);

    // Moving the group or redrawing reuses the picture; a change inside renders it again.
    group->setX(20);
    painter().renderStage(*stage);
    EXPECT_EQ(blur->renderCount(), 2);  // Its place on the screen changed.
    painter().renderStage(*stage);
    EXPECT_EQ(blur->renderCount(), 2);
    group->setAlpha(0.5f);
    painter().renderStage(*stage);
    EXPECT_EQ(blur->renderCount(), 2);  // Alpha applies to the cached picture.
    square->setColor(0xFF0000);
    painter().renderStage(*stage);
    EXPECT_EQ(blur->renderCount(), 3);
    blur->setBlurX(2);
    painter().renderStage(*stage);
    EXPECT_EQ(blur->renderCount(), 4);

    // An animated blur renders every frame but keeps its working textures.
    const auto bytes = render::Texture::totalBytes();
    for (float b = 3; b < 8; b += 1) {
        blur->setBlurY(b);
        painter().renderStage(*stage);
    }
    EXPECT_EQ(blur->renderCount(), 9);
    EXPECT_EQ(render::Texture::totalBytes(), bytes);
}

TEST_F(EffectsTest, ACachedContainerLooksTheSameAndIsDrawnFromItsPicture)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    auto group = make<render::Container>();
    stage->addChild(group);
    std::vector<base::Ref<render::Quad>> squares;
    for (int i = 0; i < 16; ++i) {  // A checkerboard of sixteen squares, some half transparent.
        auto square = make<render::Quad>(12.0f, 12.0f, (i % 3 == 0) ? 0xFF0000 : (i % 3 == 1) ? 0x00FF00 : 0x0000FF);
        const int row = i / 4;
        square->setPosition(static_cast<float>(4 + (i % 4) * 14), static_cast<float>(4 + row * 14));
        square->setAlpha(i % 2 == 0 ? 1.0f : 0.5f);
        group->addChild(square);
        squares.push_back(square);
    }
    painter().renderStage(*stage);
    auto plain = painter().readBackBuffer(0, 0, kWidth, kHeight);

    auto cache = make<render::CacheFilter>();
    group->setFilter(cache);
    painter().renderStage(*stage);
    auto cached = painter().readBackBuffer(0, 0, kWidth, kHeight);
    keep(*cached, "cached");
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_TRUE(render_test::near(cached->getPixel32(x, y), plain->getPixel32(x, y), 1))
                << x << ", " << y << ": " << render_test::hex(cached->getPixel32(x, y)) << " for "
                << render_test::hex(plain->getPixel32(x, y));
        }
    }
    painter().renderStage(*stage);
    EXPECT_EQ(cache->renderCount(), 1) << "the second frame comes from the picture";
    EXPECT_EQ(painter().frameDrawCalls(), 1);
    squares[4]->setColor(0x000000);  // Opaque, at (4, 18).
    painter().renderStage(*stage);
    EXPECT_EQ(cache->renderCount(), 2) << "a change inside draws the picture again";
    EXPECT_PIXEL(*painter().readBackBuffer(0, 0, kWidth, kHeight), 10, 24, 0xFF000000u);
}

TEST_F(EffectsTest, GlowShowsAroundTheShapeAndNotAtAlphaZero)
{
    auto target = make<RenderTexture>(48, 48);
    auto group = make<Container>();
    group->addChild(make<Quad>(16, 16, 0x0000FF));
    group->setPosition(16, 16);
    auto glow = make<render::GlowFilter>(0xFF0000, 1, 8, 1);
    group->setFilter(glow);
    target->clear(0xFFFFFF, 1);
    target->draw(*group);
    auto bitmap = target->readPixels();
    keep(*bitmap, "glow");
    EXPECT_PIXEL(*bitmap, 24, 24, 0xFF0000FFu);  // The shape itself, on top.
    const std::uint32_t halo = bitmap->getPixel32(13, 24);
    EXPECT_EQ((halo >> 16) & 0xFF, 0xFFu);  // Red stays full over white...
    EXPECT_LT(halo & 0xFF, 0xF0u);          // ...blue and green drop: a red halo.
    EXPECT_PIXEL(*bitmap, 1, 1, 0xFFFFFFFFu);

    glow->setAlpha(0);
    target->clear(0xFFFFFF, 1);
    target->draw(*group);
    bitmap = target->readPixels();
    EXPECT_PIXEL(*bitmap, 13, 24, 0xFFFFFFFFu);
    EXPECT_PIXEL(*bitmap, 24, 24, 0xFF0000FFu);
}

TEST_F(EffectsTest, AGlowsStrengthChangesWithoutRenderingAndAFadedObjectHidesItsHalo)
{
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0x000000);
    auto group = make<Container>();
    group->addChild(make<Quad>(16, 16, 0x0000FF));
    group->setPosition(24, 24);
    stage->addChild(group);
    auto glow = make<render::GlowFilter>(0xFF0000, 1, 8, 1);
    group->setFilter(glow);
    const auto red = [&](int x, int y) {
        painter().renderStage(*stage);
        return (painter().readBackBuffer(0, 0, kWidth, kHeight)->getPixel32(x, y) >> 16) & 0xFF;
    };

    // A pulse: the halo follows the strength, from the one blur.
    const auto full = red(21, 32);
    glow->setAlpha(0.5f);
    const auto half = red(21, 32);
    glow->setAlpha(0);
    const auto none = red(21, 32);
    EXPECT_GT(full, 60u);
    EXPECT_NEAR(static_cast<double>(half), full / 2.0, 2.0);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(glow->renderCount(), 1);

    // Faded, the object and its halo are one picture first: no red through the blue square.
    glow->setAlpha(1);
    group->setAlpha(0.5f);
    EXPECT_EQ(red(32, 32), 0u);
    EXPECT_NEAR(static_cast<double>(red(21, 32)), full / 2.0, 2.0);
    EXPECT_EQ(glow->renderCount(), 2);
    glow->setAlpha(0.5f);
    EXPECT_NEAR(static_cast<double>(red(21, 32)), full / 4.0, 2.0);
    EXPECT_EQ(glow->renderCount(), 3);
}

// A glow made ahead, a step a frame, is drawn at once by the first frame that shows a glow of the
// same effect on the object, with the pixels of one rendered there; a changed object renders
// again; the pictures go when their objects do.
TEST_F(EffectsTest, AGlowMadeAheadShowsAtOnceWithTheSamePixelsAndOnlyForTheObjectAsItWas)
{
    const int textures = render::Texture::liveTextures();
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0x000000);
    const auto square = [&] {
        auto group = make<Container>();
        group->addChild(make<Quad>(16, 16, 0x0000FF));
        group->setPosition(24, 24);
        return group;
    };
    const auto glow = [] { return make<render::GlowFilter>(0xFF0000, 1, 8, 1); };
    const auto frame = [&] {
        painter().prepareAhead();
        painter().renderStage(*stage);
        return painter().readBackBuffer(0, 0, kWidth, kHeight);
    };

    // The pixels of a glow rendered in its frame.
    auto reference = square();
    stage->addChild(reference);
    auto rendered = glow();
    reference->setFilter(rendered);
    const auto expected = frame();
    EXPECT_EQ(rendered->renderCount(), 1);
    stage->removeChild(*reference);

    auto group = square();
    stage->addChild(group);
    frame();
    painter().prepareFilter(*group, glow());
    for (int i = 0; i < 12; ++i) {
        frame();
    }
    auto lit = glow();
    group->setFilter(lit);
    auto shown = frame();
    EXPECT_EQ(lit->renderCount(), 0) << "made ahead";
    for (const auto& [x, y] : {std::pair{21, 32}, {32, 32}, {17, 17}, {2, 2}}) {
        EXPECT_PIXEL(*shown, x, y, expected->getPixel32(x, y));
    }

    // Off and on again, as a button between two lines: a new glow draws the picture kept.
    group->setFilter(nullptr);
    frame();
    auto again = glow();
    group->setFilter(again);
    frame();
    EXPECT_EQ(again->renderCount(), 0);

    // Another effect, or the object changed since, renders in its frame.
    auto wider = make<render::GlowFilter>(0xFF0000, 1, 12, 1);
    group->setFilter(wider);
    frame();
    EXPECT_EQ(wider->renderCount(), 1);
    group->setFilter(nullptr);
    static_cast<Quad&>(group->getChildAt(0)).setColor(0x00FF00);
    auto changed = glow();
    group->setFilter(changed);
    shown = frame();
    EXPECT_EQ(changed->renderCount(), 1);
    EXPECT_PIXEL(*shown, 32, 32, 0xFF00FF00u);

    // A picture being made of an object that moves meanwhile is given up: the glow then renders.
    auto moving = square();
    stage->removeChild(*group);
    stage->addChild(moving);
    painter().prepareFilter(*moving, glow());
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    moving->setX(20);
    for (int i = 0; i < 12; ++i) {
        frame();
    }
    auto late = glow();
    moving->setFilter(late);
    shown = frame();
    EXPECT_EQ(late->renderCount(), 1);
    EXPECT_PIXEL(*shown, 17, 32, expected->getPixel32(21, 32));

    for (auto* filtered : {reference.get(), group.get(), moving.get()}) {
        filtered->dispose();
    }
    reference = group = moving = nullptr;
    rendered = lit = again = wider = changed = late = nullptr;
    stage = nullptr;
    base::ReleasePool::drain();
    painter().releaseFilterTextures();
    base::ReleasePool::drain();
    EXPECT_EQ(render::Texture::liveTextures(), textures) << "the working textures and the pictures went";
}

// A glow whose blur pulses, drawn in steps: each step's halo is made once (all but the first
// ahead, a pass a frame) and drawn again whenever the pulse comes back to it; a pixel of it differs
// from the glow at the exact blur by a few levels at most; a blur within a step damages nothing;
// a changed object renders again, its old halos let go; the halos go with the glow.
TEST_F(EffectsTest, AGlowPulsingInStepsRendersEachStepOnceAndLooksLikeTheExactGlow)
{
    constexpr float kStep = 0.5f;
    constexpr float kMost = 10;
    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0x000000);
    const auto board = [&](float x) {
        auto group = make<Container>();
        group->addChild(make<Quad>(20, 14, 0x0000FF));
        group->setPosition(x, 25);
        return group;
    };
    const auto frame = [&] {
        painter().prepareAhead();
        painter().renderStage(*stage);
        return painter().readBackBuffer(0, 0, kWidth, kHeight);
    };
    const auto largestDifference = [](const render::Bitmap& a, const render::Bitmap& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                for (int shift = 0; shift < 32; shift += 8) {
                    most = std::max(most, std::abs(static_cast<int>((a.getPixel32(x, y) >> shift) & 0xFF) -
                                                   static_cast<int>((b.getPixel32(x, y) >> shift) & 0xFF)));
                }
            }
        }
        return most;
    };
    auto group = board(22);
    stage->addChild(group);
    auto glow = make<render::GlowFilter>(0xFF0000, 1, 0, 0.5f);
    glow->setBlurSteps(kStep, kMost);
    group->setFilter(glow);
    frame();
    EXPECT_EQ(glow->renderCount(), 1);
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(glow->keptSteps(), 21) << "every step made ahead";
    EXPECT_EQ(glow->renderCount(), 1);

    // Up and down twice, between the steps and on them: nothing renders, no texture is made.
    const int textures = render::Texture::liveTextures();
    const auto blurAt = [&](int leg, int i) { return kMost * static_cast<float>(leg % 2 == 0 ? i : 40 - i) / 40.0f; };
    for (int leg = 0; leg < 4; ++leg) {
        for (int i = 0; i <= 40; ++i) {
            glow->setBlur(blurAt(leg, i));
            frame();
        }
    }
    EXPECT_EQ(glow->renderCount(), 1);
    EXPECT_EQ(render::Texture::liveTextures(), textures);

    // Each frame of a pulse is within a few levels of the glow at its exact blur in the same
    // place (a step of a thousandth).
    int worst = 0;
    for (int i = 0; i <= 40; ++i) {
        glow->setBlur(blurAt(0, i));
        const auto stepped = frame();
        auto exact = make<render::GlowFilter>(0xFF0000, 1, blurAt(0, i), 0.5f);
        exact->setBlurSteps(0.001f, kMost);
        group->setFilter(exact);
        const auto expected = frame();
        worst = std::max(worst, largestDifference(*stepped, *expected));
        group->setFilter(glow);
        exact = nullptr;
        base::ReleasePool::drain();
    }
    EXPECT_LE(worst, 8);

    // Within a step nothing shows changed, so nothing is drawn.
    painter().setBackBufferKept(true);
    glow->setBlur(3.1f);
    std::array<render::Stage*, 1> layers{stage.get()};
    const auto plan = [&] {
        const auto rects = painter().planFrame(layers, stage->color());
        for (const auto& rect : rects) {
            painter().clipFrame(&rect);
            painter().renderStage(*stage);
        }
        painter().clipFrame(nullptr);
        return rects.size();
    };
    plan();
    glow->setBlur(3.2f);
    EXPECT_EQ(plan(), 0u);
    glow->setBlur(3.3f);
    EXPECT_GT(plan(), 0u);

    // A changed object renders again and its old halos go; the others are made anew.
    base::ReleasePool::drain();
    const int held = render::Texture::liveTextures();
    static_cast<Quad&>(group->getChildAt(0)).setColor(0x00FF00);
    EXPECT_PIXEL(*frame(), 32, 32, 0xFF00FF00u);
    EXPECT_EQ(glow->renderCount(), 2);
    EXPECT_EQ(glow->keptSteps(), 1);
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(glow->keptSteps(), 21);
    EXPECT_EQ(glow->renderCount(), 2);
    base::ReleasePool::drain();
    EXPECT_LE(render::Texture::liveTextures(), held) << "the old halos went";

    // The halos go with the glow (the painter may keep the one shown last for the object).
    group->setFilter(nullptr);
    glow = nullptr;
    base::ReleasePool::drain();
    EXPECT_LE(render::Texture::liveTextures(), held - 20);
}

TEST_F(EffectsTest, DropShadowFallsToTheLowerRight)
{
    auto target = make<RenderTexture>(48, 48);
    auto group = make<Container>();
    group->addChild(make<Quad>(16, 16, 0xFFFFFF));
    group->setPosition(16, 16);
    group->setFilter(make<render::DropShadowFilter>(6, 0.785398f, 0x000000, 1, 1, 1));
    target->clear(0xFFFFFF, 1);
    target->draw(*group);
    auto bitmap = target->readPixels();
    keep(*bitmap, "shadow");
    EXPECT_PIXEL(*bitmap, 24, 24, 0xFFFFFFFFu);         // The object on top.
    EXPECT_LT(bitmap->getPixel32(34, 34) & 0xFF, 80u);  // Shadow below right...
    EXPECT_PIXEL(*bitmap, 13, 13, 0xFFFFFFFFu);         // ...none above left.
}

TEST_F(EffectsTest, ColorMatrixTurnsGrey)
{
    auto target = make<RenderTexture>(8, 8);
    auto quad = make<Quad>(8, 8, 0xFF0000);
    auto grey = make<render::ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    quad->setFilter(grey);
    target->clear(0, 0);
    target->draw(*quad);
    auto bitmap = target->readPixels();
    const std::uint32_t p = bitmap->getPixel32(4, 4);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 76, 3);  // 0.299 of full red.
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 76, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 76, 3);
}

TEST_F(EffectsTest, CanvasDrawsRoundStrokesAndFills)
{
    auto canvas = make<Canvas>();
    canvas->beginFill(0x00FF00);
    canvas->drawCircle(16, 16, 10);
    canvas->endFill();
    canvas->lineStyle(6, 0x000000);
    canvas->moveTo(4, 40);
    canvas->lineTo(40, 40);
    canvas->lineTo(40, 4);
    auto bitmap = painter().drawToBitmap(*canvas, 48, 48);
    keep(*bitmap, "canvas");
    EXPECT_PIXEL(*bitmap, 16, 16, 0xFF00FF00u);
    EXPECT_PIXEL(*bitmap, 16, 2, 0xFFFFFFFFu);
    EXPECT_PIXEL(*bitmap, 20, 40, 0xFF000000u);
    EXPECT_PIXEL(*bitmap, 41, 41, 0xFF000000u);  // A round join covers the corner's outside.
    EXPECT_PIXEL(*bitmap, 2, 40, 0xFF000000u);   // A round cap goes past the end point.

    // Redrawn every frame at one size, it refills its texture instead of making one.
    const int textures = render::Texture::liveTextures();
    for (Color c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        canvas->clear();
        canvas->beginFill(c);
        canvas->drawCircle(16, 16, 10);
        canvas->lineStyle(6, 0x000000);
        canvas->moveTo(4, 40);
        canvas->lineTo(40, 40);
        canvas->lineTo(40, 4);
        bitmap = painter().drawToBitmap(*canvas, 48, 48);
        EXPECT_EQ(render::Texture::liveTextures(), textures);
    }
    EXPECT_PIXEL(*bitmap, 16, 16, 0xFF0000FFu);

    // A button face: a radial gradient from cyan in the middle to black at the rim.
    auto face = make<Canvas>();
    face->beginRadialFill(20, 20, 20, {{0, 0x00C0E5, 1}, {1, 0x000000, 1}});
    face->drawCircle(20, 20, 20);
    bitmap = painter().drawToBitmap(*face, 40, 40);
    keep(*bitmap, "gradient");
    EXPECT_PIXEL(*bitmap, 20, 20, 0xFF00B9DDu);  // Near the middle.
    EXPECT_LT((bitmap->getPixel32(20, 36) >> 8) & 0xFF, 60u);
    EXPECT_PIXEL(*bitmap, 1, 1, 0xFFFFFFFFu);

    render::Rect r;
    auto clip = make<Canvas>();
    clip->beginFill(0);
    clip->drawRectangle(1, 2, 3, 4);
    EXPECT_TRUE(clip->isRectangle(&r));
    EXPECT_EQ(r, (render::Rect{1, 2, 3, 4}));
    EXPECT_FALSE(canvas->isRectangle());
}

TEST_F(EffectsTest, TextFieldsWrapAlignAndTakeSimpleHtml)
{
    render::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 16;
    auto field = make<TextField>(200, 80, "one two three four five six", format);
    auto bitmap = painter().drawToBitmap(*field, 200, 80);
    keep(*bitmap, "text-wrapped");
    const render::Rect wrapped = field->textBounds();
    EXPECT_GT(wrapped.height, 30);  // More than one line.
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GT(darkPixels(*bitmap), 100);

    format.align = render::TextAlign::Right;
    field->setFormat(format);
    field->setText("hi");
    bitmap = painter().drawToBitmap(*field, 200, 80);
    EXPECT_EQ(darkPixels(*bitmap, {0, 0, 150, 80}), 0);
    EXPECT_GT(darkPixels(*bitmap, {150, 0, 50, 80}), 10);

    // Bold is wider, <br> breaks, a font tag colours.
    format.align = render::TextAlign::Left;
    field->setFormat(format);
    field->setHtml(true);
    field->setText("abcdef");
    const float plain = field->textBounds().width;
    field->setText("<b>abcdef</b>");
    EXPECT_GT(field->textBounds().width, plain);
    field->setText("abc<br>def");
    EXPECT_GT(field->textBounds().height, 30);
    field->setText("<font color=\"#ff0000\" size=\"30\">A</font> &amp; b");
    bitmap = painter().drawToBitmap(*field, 200, 80, 0xFFFFFFFF);
    keep(*bitmap, "text-html");
    bool red = false;
    for (int y = 0; y < 40 && !red; ++y) {
        for (int x = 0; x < 30 && !red; ++x) {
            const auto p = bitmap->getPixel32(x, y);
            red = ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_GT(field->textBounds().height, 30);  // The 30-pixel letter.

    // Leading spreads lines, negative leading packs them.
    field->setHtml(false);
    field->setText("one\ntwo");
    const float normal = field->textBounds().height;
    format.leading = -4;
    field->setFormat(format);
    EXPECT_LT(field->textBounds().height, normal - 2);
    format.leading = 6;
    field->setFormat(format);
    EXPECT_GT(field->textBounds().height, normal + 4);
}

// One screen with everything at once, kept for a person to look at (KIDORA_SHOTS=dir).
TEST_F(EffectsTest, AScreenOfEverything)
{
    auto screen = make<Container>();
    auto sky = make<Canvas>();
    sky->beginFill(0xBDE8FF);
    sky->drawRectangle(0, 0, 1024, 768);
    sky->beginFill(0x8BD46A);
    sky->drawEllipse(-200, 520, 900, 500);
    sky->beginFill(0x6CC24A);
    sky->drawEllipse(400, 560, 900, 500);
    screen->addChild(sky);

    // A card turned in perspective, with a title.
    auto card = make<render::Sprite3D>();
    auto face = make<Canvas>();
    face->beginFill(0xFFFFFF);
    face->lineStyle(6, 0x29ABE2);
    face->drawRoundRectangle(0, 0, 300, 200, 30);
    card->addChild(face);
    render::TextFormat title;
    title.font = "Rounded";
    title.size = 38;
    title.color = 0x29ABE2;
    title.align = render::TextAlign::Center;
    title.verticalAlign = render::TextVerticalAlign::Center;
    card->addChild(make<TextField>(300, 200, "Unit 1", title));
    card->setPivot(150, 100);
    card->setPosition(260, 250);
    card->setRotationY(0.6f);
    screen->addChild(card);

    // A glowing button.
    auto button = make<Container>();
    auto disc = make<Canvas>();
    disc->beginFill(0xFF8D13);
    disc->drawCircle(60, 60, 60);
    button->addChild(disc);
    button->setPosition(700, 150);
    button->setFilter(make<render::GlowFilter>(0xFFFFFF, 1, 20, 0.5f));
    screen->addChild(button);

    // A clipped, masked strip of stripes inside a rounded bar.
    auto bar = make<Container>();
    for (int i = 0; i < 12; ++i) {
        auto stripe = make<Quad>(20, 80, i % 2 == 0 ? 0xFFD93D : 0xFF6B6B);
        stripe->setX(static_cast<float>(i) * 20);
        stripe->setSkewX(-0.4f);
        bar->addChild(stripe);
    }
    auto round = make<Canvas>();
    round->beginFill(0);
    round->drawRoundRectangle(0, 0, 220, 68, 34);
    bar->setMask(round);
    bar->setPosition(620, 420);
    screen->addChild(bar);

    // A drawn line and rich text.
    auto line = make<Canvas>();
    line->lineStyle(14, 0x7B3FA0);
    line->moveTo(80, 600);
    line->curveTo(250, 450, 420, 620);
    line->lineTo(520, 560);
    screen->addChild(line);
    render::TextFormat body;
    body.font = "Condensed";
    body.size = 22;
    body.color = 0x333333;
    auto text = make<TextField>(360, 120, "", body);
    text->setHtml(true);
    text->setText("<b>Find</b> all the <font color=\"#e5398f\" size=\"30\">hammers</font>!<br>Then tap the drum.");
    text->setPosition(620, 560);
    screen->addChild(text);

    auto bitmap = painter().drawToBitmap(*screen, 1024, 768);
    keep(*bitmap, "screen");
    EXPECT_PIXEL(*bitmap, 10, 10, 0xFFBDE8FFu);
    EXPECT_PIXEL(*bitmap, 760, 210, 0xFFFF8D13u);
    EXPECT_PIXEL(*bitmap, 600, 454, 0xFFBDE8FFu);  // Left of the masked bar.
}

TEST(TextMarkupTest, HtmlBecomesPangoMarkup)
{
    struct Case {
        const char* html;
        const char* markup;
    };
    const Case cases[] = {
        {"a<br>b<BR/>c", "a\nb\nc"},
        {"<b>x</b> & <i>y</i>", "<b>x</b> &amp; <i>y</i>"},
        {"<font color='#29ABE2'>t</font>", "<span foreground=\"#29ABE2\">t</span>"},
        {"<font face=\"Rounded\">t", "<span font_family=\"Andika\">t</span>"},
        {"1 < 2 &lt; 3 &nbsp;", "1 &lt; 2 &lt; 3 \xC2\xA0"},
        {"<p align=\"left\">x</p><unknown>y", "x\ny"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::htmlToPangoMarkup(c.html), c.markup) << c.html;
    }
}

}  // namespace
