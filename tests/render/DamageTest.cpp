#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "GlFixture.h"
#include "base/Object.h"
#include "base/ThreadClock.h"
#include "platform/EglSharedContext.h"
#include "render/Canvas.h"
#include "render/CompressedTexture.h"
#include "render/Container.h"
#include "render/Filter.h"
#include "render/Mesh.h"
#include "render/Stage.h"
#include "render/TextureUploader.h"
#include "render/YuvTexture.h"
#include "render/detail/Damage.h"

namespace {

using base::make;
using base::Ref;
using render::BlendMode;
using render::Container;
using render::Image;
using render::PixelRect;
using render::Quad;
using render::Stage;
using render::Texture;
using render::detail::DrawnItem;

class DamageTest : public render_test::GlTest {
protected:
    /// Plans a frame of `stage` and draws it only where it changed, as the frame loop does.
    std::int64_t drawDamaged(Stage& stage)
    {
        std::array<Stage*, 1> layers{&stage};
        const std::vector<PixelRect> rects = painter().planFrame(layers, stage.color());
        std::int64_t area = 0;
        for (const PixelRect& rect : rects) {
            painter().clipFrame(&rect);
            painter().renderStage(stage);
            area += rect.area();
        }
        painter().clipFrame(nullptr);
        return area;
    }

    /// Draws `stage` where it changed and then whole, and counts the pixels in which the two
    /// differ, naming the first. Gives the area drawn where it changed in `area`.
    int staleAfterDamage(Stage& stage, std::int64_t& area)
    {
        area = drawDamaged(stage);
        const auto damaged = painter().readBackBuffer(0, 0, kWidth, kHeight);
        painter().invalidateBackBuffer();
        drawDamaged(stage);
        const auto whole = painter().readBackBuffer(0, 0, kWidth, kHeight);
        int stale = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (damaged->getPixel32(x, y) != whole->getPixel32(x, y) && stale++ == 0) {
                    ADD_FAILURE() << "first stale pixel (" << x << ", " << y
                                  << "): " << render_test::hex(damaged->getPixel32(x, y)) << ", drawn whole "
                                  << render_test::hex(whole->getPixel32(x, y));
                }
            }
        }
        return stale;
    }
};

/// A one-colour texture of 2 x 2 pixels, straight alpha.
Ref<Texture> plain(std::uint32_t argb)
{
    std::vector<std::uint8_t> px(std::size_t{2} * 2 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(argb >> 16U);
        px[i + 1] = static_cast<std::uint8_t>(argb >> 8U);
        px[i + 2] = static_cast<std::uint8_t>(argb);
        px[i + 3] = static_cast<std::uint8_t>(argb >> 24U);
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

// Objects move, hide, fade, turn, change order, picture and colour across each other, inside a
// mask and under a filter; after each change the frame drawn only where it changed must be the
// frame drawn whole, pixel for pixel, and changes of a small part must draw only a small part.
TEST_F(DamageTest, ADamagedFrameIsTheWholeFrame)
{
    painter().setBackBufferKept(true);
    auto stage = make<Stage>(kWidth, kHeight);
    stage->setColor(0x203040);
    auto ground = picture(plain(0xFF80C0FF), 0, 0, 64);
    ground->setAlpha(0.9f);
    stage->addChild(ground);
    auto red = picture(plain(0xFFFF0000), 4, 4, 10);
    auto green = picture(plain(0xC000FF00), 10, 8, 10);
    auto film = picture(plain(0xFF0000FF), 40, 4, 12);
    auto box = make<Quad>(6, 6, 0xFFFF00);
    box->setPosition(30, 30);
    stage->addChild(red);
    stage->addChild(green);
    stage->addChild(film);
    stage->addChild(box);
    // A window whose content slides, masked by a rectangle and by a picture's shape.
    auto window = make<Container>();
    window->setPosition(4, 40);
    auto inside = make<Quad>(20, 6, 0xFF00FF);
    window->addChild(inside);
    auto frame = make<Quad>(12, 16, 0xFFFFFF);
    window->addChild(frame);
    window->setMask(frame);
    stage->addChild(window);
    auto porthole = make<Container>();  // Masked by a picture: through the stencil.
    porthole->setPosition(24, 48);
    auto fish = make<Quad>(8, 8, 0xFF8000);
    porthole->addChild(fish);
    auto round = picture(plain(0xFFFFFFFF), 2, 2, 10);
    porthole->addChild(round);
    porthole->setMask(round);
    stage->addChild(porthole);
    auto blurred = make<Container>();
    blurred->setPosition(44, 40);
    auto spot = make<Quad>(6, 6, 0x00FFFF);
    blurred->addChild(spot);
    auto blur = make<render::BlurFilter>(2, 2);
    blurred->setFilter(blur);
    stage->addChild(blurred);
    auto lamp = make<Quad>(6, 6, 0xFFFFFF);  // Its halo is made before the frame draws.
    lamp->setPosition(50, 20);
    auto glow = make<render::GlowFilter>(0xFF0000, 1.0f, 0.0f, 0.5f);
    lamp->setFilter(glow);
    stage->addChild(lamp);
    // Boxes in a box that mostly stand still, so that their plan is taken again from frame to
    // frame: a film inside one still shows its new frames, and what changes inside or around
    // them is found however deep.
    auto shelf = make<Container>();
    shelf->setPosition(34, 50);
    auto left = make<Container>();
    left->addChild(make<Quad>(6, 6, 0x80FF80));
    auto toy = make<Quad>(4, 4, 0x8080FF);
    toy->setPosition(2, 6);
    left->addChild(toy);
    auto right = make<Container>();
    right->setX(14);
    auto reel = picture(plain(0xFF00FF00), 0, 0, 8);
    right->addChild(reel);
    shelf->addChild(left);
    shelf->addChild(right);
    stage->addChild(shelf);

    struct Step {
        std::string what;
        std::function<void()> change;
        bool small;  // Touches a small part of the screen.
    };
    const std::vector<Step> steps{
        {"nothing", [] {}, true},
        {"moves over another", [&] { red->setPosition(12, 10); }, true},
        {"moves by a fraction", [&] { red->setX(12.4f); }, true},
        {"goes under it", [&] { stage->swapChildren(*red, *green); }, true},
        {"hides", [&] { green->setVisible(false); }, true},
        {"shows again", [&] { green->setVisible(true); }, true},
        {"fades", [&] { red->setAlpha(0.4f); }, true},
        {"turns", [&] { green->setRotation(0.5f); }, true},
        {"changes colour", [&] { box->setColor(0x00FF00); }, true},
        {"blends otherwise", [&] { box->setBlendMode(BlendMode::Add); }, true},
        {"shows a new film frame",
         [&] {
             std::vector<std::uint8_t> px(std::size_t{2} * 2 * 4, 200);
             film->texture()->base().upload(px);
         },
         true},
        {"slides in its window", [&] { inside->setX(-6); }, true},
        {"the window's mask moves", [&] { frame->setX(4); }, true},
        {"swims behind the porthole", [&] { fish->setX(6); }, true},
        {"the porthole moves", [&] { round->setY(0); }, true},
        {"under the filter, moves", [&] { spot->setPosition(2, 3); }, true},
        {"the filter changes", [&] { blur->setBlurX(4); }, true},
        {"a glow grows", [&] { glow->setBlur(3); }, true},
        {"and grows over the blur beside it", [&] { glow->setBlur(8); }, true},
        {"and fades", [&] { glow->setAlpha(0.5f); }, true},
        {"in a still box, a film's new frame",
         [&] {
             std::vector<std::uint8_t> px(std::size_t{2} * 2 * 4, 90);
             reel->texture()->base().upload(px);
         },
         true},
        {"in the box beside it, moves", [&] { toy->setY(1); }, true},
        {"and again, with the film's box still", [&] { toy->setY(3); }, true},
        {"a still box is filtered", [&] { right->setFilter(make<render::BlurFilter>(1, 1)); }, true},
        {"and no longer", [&] { right->setFilter(nullptr); }, true},
        {"the box of boxes fades", [&] { shelf->setAlpha(0.5f); }, true},
        {"the box of boxes moves", [&] { shelf->setX(30); }, true},
        {"a still box changes places", [&] { shelf->swapChildren(*left, *right); }, true},
        {"is removed", [&] { box->removeFromParent(); }, true},
        {"is added on top", [&] { stage->addChild(box); }, true},
        {"something outside the tree changes", [] { render::Painter::markChanged(); }, false},
        {"the ground changes", [&] { ground->setAlpha(1); }, false},
        {"the background changes", [&] { stage->setColor(0x000000); }, false},
    };
    drawDamaged(*stage);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::int64_t area = 0;
        EXPECT_EQ(staleAfterDamage(*stage, area), 0);
        if (step.small) {
            EXPECT_LT(area, kWidth * kHeight / 3);
        }
    }
}

/// A glow made where the last one was freed, as the allocator may place a new object.
class PlacedGlow : public render::GlowFilter {
public:
    using GlowFilter::GlowFilter;
    static void* operator new(std::size_t size)
    {
        if (size > sizeof(gPlace) || gPlaceTaken) {
            throw std::bad_alloc();
        }
        gPlaceTaken = true;
        return gPlace.data();
    }
    static void operator delete(void* /*object*/) noexcept { gPlaceTaken = false; }

private:
    alignas(std::max_align_t) static inline std::array<std::byte, 2048> gPlace{};
    static inline bool gPlaceTaken = false;
};

// What a still tree shows can go between two frames with nothing in the tree changing: a canvas
// drawn elsewhere at another scale makes a new picture and frees its old one, and a filter that
// goes is freed, another taking its place in memory. The next frame redraws what shows them, as
// its plan compares nothing that went with what came after it.
TEST_F(DamageTest, WhatAStillTreeShowedMayGoBetweenTwoFrames)
{
    painter().setBackBufferKept(true);
    auto stage = make<Stage>(kWidth, kHeight);
    stage->setColor(0x203040);
    auto shelf = make<Container>();
    shelf->setPosition(4, 4);
    auto canvas = make<render::Canvas>();
    canvas->beginFill(0x40FF40);
    canvas->drawCircle(5, 5, 5);
    canvas->endFill();
    canvas->setScale(2);  // Drawn on its own, it is drawn at half the scale.
    shelf->addChild(canvas);
    auto lamp = make<Quad>(8, 8, 0xFFFFFF);
    lamp->setPosition(36, 36);
    lamp->setFilter(make<PlacedGlow>(0xFF0000, 1.0f, 3.0f, 1.0f));
    shelf->addChild(lamp);
    stage->addChild(shelf);

    struct Step {
        std::string what;
        std::function<void()> between;
        float boxArea;  // Of what shows it on the screen, to be drawn again.
    };
    const std::vector<Step> steps{
        {"a canvas drawn elsewhere at another scale",
         [&] { EXPECT_EQ(painter().drawToBitmap(*canvas, 10, 10)->getPixel32(5, 5), 0xFF40FF40u); }, 20 * 20},
        {"a glow replaced by another colour's where it was in memory",
         [&] {
             lamp->setFilter(nullptr);
             base::ReleasePool::drain();
             lamp->setFilter(make<PlacedGlow>(0x0000FF, 1.0f, 3.0f, 1.0f));
         },
         8 * 8},
    };
    drawDamaged(*stage);
    drawDamaged(*stage);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.between();
        base::ReleasePool::drain();
        std::int64_t area = 0;
        EXPECT_EQ(staleAfterDamage(*stage, area), 0);
        EXPECT_GE(static_cast<float>(area), step.boxArea);
    }
}

// A film's new picture that differs from the one before in a few cells redraws only those cells'
// part of the screen, as the texture takes them in here or on the upload worker; where the film
// is turned, or its picture is new all over, its whole box.
TEST_F(DamageTest, AFilmsNewPictureDamagesOnlyWhereItChanged)
{
    // 120 x 60 in a texture of 128 x 64: cells of 64 and 56 columns, bands of 16, 16, 16 and 12
    // rows; at half size on the screen.
    static constexpr int kW = 120;
    static constexpr int kH = 60;
    using Picture = std::vector<std::uint8_t>;
    const auto paint = [](Picture& picture, int column, int band, std::uint8_t shade) {
        for (int y = band * 16; y < std::min(kH, band * 16 + 16); ++y) {
            for (int x = column * 64; x < std::min(kW, column * 64 + 64); ++x) {
                auto* p = &picture[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
                p[0] = shade;
                p[1] = static_cast<std::uint8_t>(x * 2);  // Not flat: smoothing mixes neighbours.
                p[2] = static_cast<std::uint8_t>(y * 4);
                p[3] = 255;
            }
        }
    };
    const auto cells = [](std::initializer_list<std::pair<int, int>> changed) {
        std::vector<std::uint8_t> c(8, 0);
        for (const auto& [column, band] : changed) {
            c[static_cast<std::size_t>(band) * 2 + static_cast<std::size_t>(column)] = 1;
        }
        return c;
    };
    const std::vector<std::uint8_t> none;
    struct Step {
        const char* what;
        std::vector<std::pair<int, int>> painted;  // Cells painted anew in the picture.
        std::vector<std::uint8_t> cells;           // What the stream says changed.
        std::int64_t most;                         // Pixels drawn at most.
    };
    constexpr std::int64_t kFilmBox = 64 * 32;
    const std::vector<Step> steps{
        {"the first picture", {}, none, kWidth * kHeight},
        {"one cell", {{0, 0}}, cells({{0, 0}}), kFilmBox / 3},
        {"the changed area moves to the corner", {{1, 3}}, cells({{1, 3}}), kFilmBox / 3},
        {"two cells apart", {{0, 0}, {1, 2}}, cells({{0, 0}, {1, 2}}), kFilmBox},
        {"nothing", {}, cells({}), 0},
        {"all of it, following no picture", {{0, 1}}, none, kWidth * kHeight},
    };
    for (const bool worker : {false, true}) {
        SCOPED_TRACE(worker ? "on the upload worker" : "here");
        if (worker) {
            auto uploader = std::make_unique<render::TextureUploader>(platform::EglSharedContext::shareCurrent());
            ASSERT_TRUE(uploader->ok());
            painter().setUploader(std::move(uploader));
        }
        painter().setBackBufferKept(true);
        painter().invalidateBackBuffer();
        auto stage = make<Stage>(kWidth, kHeight);
        stage->setColor(0x203040);
        auto video = make<render::YuvTexture>(128, 64);
        auto film = make<Image>(video);
        film->setScale(0.5f);
        film->setPosition(2, 20.5f);
        stage->addChild(film);
        auto over = make<Quad>(6, 6, 0xFFFF00);  // Over the film's corner.
        over->setPosition(56, 46);
        stage->addChild(over);
        Picture picture(std::size_t{kW} * kH * 4);
        std::uint8_t shade = 10;
        for (int column = 0; column < 2; ++column) {
            for (int band = 0; band < 4; ++band) {
                paint(picture, column, band, shade);
            }
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            shade = static_cast<std::uint8_t>(shade + 40);
            for (const auto& [column, band] : step.painted) {
                paint(picture, column, band, shade);
            }
            Picture given = picture;
            video->uploadRgb(kW, kH, given, step.cells);
            video->settleAll();
            std::int64_t area = 0;
            EXPECT_EQ(staleAfterDamage(*stage, area), 0);
            EXPECT_LE(area, step.most);
            if (step.most == 0) {
                EXPECT_EQ(area, 0);
            }
        }
        // More pictures between two frames than the texture remembers: the first one's cell too.
        for (const auto& [column, band] : {std::pair{1, 3}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            shade = static_cast<std::uint8_t>(shade + 40);
            paint(picture, column, band, shade);
            Picture given = picture;
            video->uploadRgb(kW, kH, given, cells({{column, band}}));
            video->settleAll();
        }
        std::int64_t area = 0;
        EXPECT_EQ(staleAfterDamage(*stage, area), 0);
        // Turned, its pictures damage all of its box.
        film->setRotation(0.2f);
        drawDamaged(*stage);
        paint(picture, 0, 0, 1);
        Picture given = picture;
        video->uploadRgb(kW, kH, given, cells({{0, 0}}));
        video->settleAll();
        EXPECT_EQ(staleAfterDamage(*stage, area), 0);
        EXPECT_GT(area, kFilmBox);
        video->dispose();
    }
}

TEST_F(DamageTest, WithoutAKeptBackBufferEveryFrameIsWhole)
{
    auto stage = make<Stage>(kWidth, kHeight);
    stage->addChild(picture(plain(0xFFFF0000), 4, 4, 10));
    painter().setBackBufferKept(false);
    EXPECT_EQ(drawDamaged(*stage), kWidth * kHeight);
    EXPECT_EQ(drawDamaged(*stage), kWidth * kHeight);
    painter().setBackBufferKept(true);
    EXPECT_EQ(drawDamaged(*stage), kWidth * kHeight);  // What the buffer holds is not known yet.
    EXPECT_EQ(drawDamaged(*stage), 0);
    EXPECT_EQ(painter().totalFrames(), 3);  // A frame with nothing to draw is not one.
    EXPECT_EQ(painter().totalPixels(), 3 * kWidth * kHeight);
}

// A frame drawn only where it changed begins each rectangle with a clear that leaves the rest of
// the target, which software GL draws as a quad whose code it makes at the first (4 to 6 ms of the
// thread's CPU). The warm-up makes it, so that clear costs no more than any other, and leaves
// nothing clipped: a frame after it is drawn whole, and a damaged one is drawn where it changed.
TEST_F(DamageTest, TheWarmUpMakesThePartClearAndLeavesNothingClipped)
{
    painter().warmUp(kWidth, kHeight);
    const PixelRect part{8, 8, 16, 16};
    const double before = base::threadCpuMs();
    painter().clipFrame(&part);
    painter().clear(0x102030);
    painter().clipFrame(nullptr);
    (void)painter().readBackBuffer(0, 0, 1, 1);  // Waits for the driver.
    EXPECT_LT(base::threadCpuMs() - before, 2.0);

    painter().setBackBufferKept(true);
    auto stage = make<Stage>(kWidth, kHeight);
    stage->setColor(0x00FF00);
    auto red = picture(plain(0xFFFF0000), 40, 40, 8);
    stage->addChild(red);
    EXPECT_EQ(drawDamaged(*stage), kWidth * kHeight);  // The warm-up drew over the back buffer.
    auto shown = painter().readBackBuffer(0, 0, kWidth, kHeight);
    EXPECT_PIXEL(*shown, 2, 2, 0xFF00FF00u);
    EXPECT_PIXEL(*shown, kWidth - 2, kHeight - 2, 0xFF00FF00u);
    EXPECT_PIXEL(*shown, 44, 44, 0xFFFF0000u);
    red->setX(4);
    EXPECT_LT(drawDamaged(*stage), kWidth * kHeight / 2);
    shown = painter().readBackBuffer(0, 0, kWidth, kHeight);
    EXPECT_PIXEL(*shown, 44, 44, 0xFF00FF00u);
    EXPECT_PIXEL(*shown, 8, 44, 0xFFFF0000u);
}

// Software GL makes the code of a draw the first time it meets a kind of picture: its format,
// its sampling, whether its sides are powers of two and whether it is blended. Met in a screen's
// first frame, that cost 15 ms for an atlas page with mip levels and 26 to 59 ms for the town's
// compressed ground. After the warm-up, the first draw of each kind the engine shows costs no
// more than any other.
TEST_F(DamageTest, AfterTheWarmUpTheFirstDrawOfEachKindOfPictureIsQuick)
{
    painter().warmUp(kWidth, kHeight);
    constexpr std::uint32_t kGreen = 0xFF00FF00;
    auto green = [](int w, int h) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = 0;
            px[i + 2] = 0;
        }
        return px;
    };
    auto mipmapped = [&] {
        auto page = Texture::empty(8, 8, {.premultipliedAlpha = true, .mipmaps = true});
        for (int level = 0; level <= 3; ++level) {
            page->base().upload(green(8 >> level, 8 >> level), level);
        }
        return page;
    };
    auto film = [&]() -> Ref<Texture> {
        auto video = make<render::YuvTexture>(8, 8);
        if (render::YuvTexture::pictureFormat() == platform::PictureFormat::Rgba) {
            video->uploadRgb(8, 8, green(8, 8));
        } else {
            const std::vector<std::uint8_t> y(64, 150), u(16, 44), v(16, 21);  // Green.
            video->uploadPlanes(8, 8, y, u, v);
        }
        return video;
    };
    auto compressed = [] {
        std::vector<std::uint8_t> blocks;
        for (int block = 0; block < 4; ++block) {
            blocks.insert(blocks.end(), {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0});  // Green in 5:6:5.
        }
        return make<render::CompressedTexture>(8, 8, std::move(blocks));
    };
    struct Kind {
        const char* what;
        std::function<Ref<Texture>()> make;
        bool faded = true;  ///< Drawn faded too.
    };
    const std::vector<Kind> kinds{
        {"sides of 8 and 6", [&] { return Texture::fromPixels(8, 6, green(8, 6)); }},
        {"sides of 6 and 8", [&] { return Texture::fromPixels(6, 8, green(6, 8)); }},
        {"an atlas page with mip levels", mipmapped},
        {"a film's picture", film},
        {"the town's compressed ground", compressed, false},
    };
    for (const Kind& kind : kinds) {
        for (const auto smoothing : {render::TextureSmoothing::Bilinear, render::TextureSmoothing::None}) {
            for (const float alpha : {1.0f, 0.5f}) {
                if (alpha < 1 && !kind.faded) {
                    continue;
                }
                SCOPED_TRACE(std::string(kind.what) +
                             (smoothing == render::TextureSmoothing::None ? ", unsmoothed" : "") +
                             (alpha < 1 ? ", faded" : ""));
                auto stage = make<Stage>(kWidth, kHeight);
                auto texture = kind.make();
                auto image = picture(texture, 0, 0, 32);
                image->setTextureSmoothing(smoothing);
                image->setAlpha(alpha);
                stage->addChild(image);
                const double before = base::threadCpuMs();
                painter().renderStage(*stage, true);
                auto shown = painter().readBackBuffer(0, 0, kWidth, kHeight);  // Waits for the driver.
                EXPECT_LT(base::threadCpuMs() - before, 2.0);
                if (alpha == 1) {
                    EXPECT_PIXEL(*shown, 16, 16, kGreen);
                }
                texture->dispose();
            }
        }
    }
}

TEST(DamagePlanner, FindsWhatIsInOneFrameOnlyOrOutOfOrder)
{
    const DrawnItem a{0, 0, 10, 10, 1};
    const DrawnItem b{20, 0, 30, 10, 2};
    const DrawnItem c{0, 20, 10, 30, 3};
    const DrawnItem bMoved{600, 600, 610, 610, 4};
    struct Case {
        const char* what;
        std::vector<DrawnItem> before;
        std::vector<DrawnItem> after;
        std::vector<PixelRect> damage;
    };
    const std::vector<Case> cases{
        {"same", {a, b, c}, {a, b, c}, {}},
        {"moved: both places", {a, b, c}, {a, bMoved, c}, {{19, 0, 12, 11}, {599, 599, 12, 12}}},
        {"gone", {a, b, c}, {a, c}, {{19, 0, 12, 11}}},
        {"two change places: the one out of order", {a, b, c}, {a, c, b}, {{0, 19, 11, 12}}},
        {"beside the screen: clipped", {a}, {a, {-20, 5, -10, 8, 9}}, {}},
    };
    render::detail::DamagePlanner planner;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto& rects = planner.compare(k.before, k.after, 1000, 1000);
        ASSERT_EQ(rects.size(), k.damage.size());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, k.damage[i].x);
            EXPECT_EQ(rects[i].y, k.damage[i].y);
            EXPECT_EQ(rects[i].width, k.damage[i].width);
            EXPECT_EQ(rects[i].height, k.damage[i].height);
        }
    }
    // Many small changes merge into a few rectangles; most of the screen is the whole of it.
    std::vector<DrawnItem> before;
    std::vector<DrawnItem> after;
    for (int i = 0; i < 40; ++i) {
        const auto x = static_cast<float>(i % 8) * 12;
        const auto y = static_cast<float>(i / 8) * 3;
        before.push_back({x, y, x + 2, y + 2, static_cast<std::uint64_t>(100 + i)});
    }
    EXPECT_LE(planner.compare(before, after, 100, 100).size(), render::detail::DamagePlanner::kMaxRects);
    const std::vector<DrawnItem> most{{0, 0, 90, 90, 1}};
    const auto& full = planner.compare(most, after, 100, 100);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].area(), 100 * 100);
}

// A filter whose look changed makes its picture as the frame is planned, before anything of the
// frame is drawn (where its passes would cut the drawing of the back buffer in two), and the
// drawing then only shows it.
TEST_F(DamageTest, AChangedFilterIsMadeBeforeTheFrameDraws)
{
    painter().setBackBufferKept(true);
    auto stage = make<Stage>(kWidth, kHeight);
    stage->addChild(picture(plain(0xFF80C0FF), 0, 0, 64));
    auto board = picture(plain(0xFFFFFFFF), 6, 6, 12);
    auto glow = make<render::GlowFilter>(0xFF0000, 1.0f, 0.0f, 0.5f);
    board->setFilter(glow);
    stage->addChild(board);
    drawDamaged(*stage);
    std::array<Stage*, 1> layers{stage.get()};
    for (const float blur : {1.0f, 2.5f, 4.0f, 2.5f, 0.0f}) {
        SCOPED_TRACE(blur);
        glow->setBlur(blur);
        const int before = glow->renderCount();
        const std::vector<PixelRect> rects = painter().planFrame(layers, stage->color());
        EXPECT_EQ(glow->renderCount(), before + 1) << "made as the frame is planned";
        for (const PixelRect& rect : rects) {
            painter().clipFrame(&rect);
            painter().renderStage(*stage);
        }
        painter().clipFrame(nullptr);
        EXPECT_EQ(glow->renderCount(), before + 1) << "and only shown as it draws";
    }
}

}  // namespace
