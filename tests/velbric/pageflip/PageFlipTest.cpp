/*
 * Drives a two-page book spread through its page turns, first as geometry and tween state without
 * drawing, then as pixels on a render target. The geometry tests place the page corner directly
 * and compare the resulting vertices with hand-computed positions, while the turn tests start a
 * move and step the shared juggler one frame at a time until its event or end state appears.
 * Corner positions run from x = 1, flat on the right, through 0 at the spine to -1, flat on the
 * left. Because that juggler outlives a single test, both fixtures kill leftover tweens before
 * their base class tears down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "render/GlFixture.h"
#include "render/RenderTexture.h"
#include "tween/Juggler.h"
#include "tween/Number.h"
#include "velbric/pageflip/PageFlip.h"

namespace {

using base::make;
using base::Ref;
using velbric::pageflip::ImagePage;
using velbric::pageflip::PageFlip;

constexpr double kFrame = 1.0 / 60;

Ref<render::Bitmap> picture(int width, int height, std::uint32_t argb)
{
    return make<render::Bitmap>(width, height, argb);
}

/// The bottom-right vertex of the page grid: the corner that turns.
const render::Vertex& corner(const render::Mesh& mesh)
{
    // The curl tests find the corner by this position, so they rely on the mesh storing its
    // bottom-right vertex last.
    return mesh.vertices().back();
}

class PageFlipTest : public testing_support::EngineTest {
protected:
    // Tweens go first: one left running by a failed test would still sit in the shared juggler
    // when the next test counts or advances it.
    void TearDown() override
    {
        tween::killAll();
        EngineTest::TearDown();
    }
    /// Steps the application's juggler frame by frame, as the frame loop does.
    static void run(double seconds)
    {
        // The small margin keeps rounding in the summed time from adding a step: run(5 * kFrame)
        // makes exactly five advances, not six.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            tween::juggler().advance(kFrame);
        }
    }
};

TEST_F(PageFlipTest, JoinsThePicturesIntoOneTextureAndShowsTheFrontOnTheRight)
{
    auto flip =
        make<PageFlip>(*picture(300, 400, 0xFFFF0000), *picture(300, 400, 0xFF00FF00), *picture(300, 400, 0xFF0000FF));
    EXPECT_EQ(flip->joinedTexture().width(), 900);
    EXPECT_EQ(flip->joinedTexture().height(), 400);
    EXPECT_FLOAT_EQ(flip->staticPage().x(), 293);
    EXPECT_EQ(flip->staticPage().texture().get(), &flip->page(0));
    EXPECT_FLOAT_EQ(flip->turningPage().spreadWidth(), 600);
    // Page 2 starts after two pictures of 300 pixels in a strip of 900, so its region begins at
    // two thirds of the width.
    EXPECT_EQ(flip->page(2).uvRegion().x, 600.0F / 900.0F);
    EXPECT_EQ(flip->batch().numVertices(), 4);
    EXPECT_EQ(flip->node()->displayObject(), &flip->batch());
    flip->dispose();
}

TEST_F(PageFlipTest, CurledPagePutsTheCornerAtTheGivenPointAndKeepsThePageBeforeTheFold)
{
    struct Case {
        float x, y;
    };
    // From flat on the right, through a lifted corner and the spine, to flat on the left.
    constexpr Case cases[] = {{1, 1}, {0.8F, 0.8F}, {0.3F, 0.7F}, {0, 1}, {-0.5F, 0.9F}, {-1, 1}};
    auto texture = render::Texture::empty(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE("corner at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        auto page = make<ImagePage>(texture, 600, 400);
        render::MeshBatch batch;
        page->setLocationSoft(batch, 1, 1, c.x, c.y);
        // A part's index list tells whether it is drawn. Its vertices stay filled even when that
        // list is empty, which is why the checks below may read both parts in every case.
        const bool rolled = !page->rolledPart().indices().empty();
        const render::Vertex& end = corner(rolled ? page->rolledPart() : page->flatPart());
        // x spans the 600-wide spread around the spine at 300, and y the height of 400. A corner
        // at (-0.5, 0.9) must therefore land at (150, 360).
        EXPECT_NEAR(end.x, 300 + c.x * 300, 0.01);
        EXPECT_NEAR(end.y, c.y * 400, 0.01);
        EXPECT_EQ(rolled, c.x < 1) << "the corner's part shows the other side once it has moved";
        // The top-left vertex (at the spine) lies on the near side of the fold until the last
        // stretch, and does not move.
        const render::Vertex& spine = page->flatPart().vertices().front();
        // Leaves out the cases at -0.5 and -1, where the fold may already have passed the top-left
        // vertex.
        if (c.x > -0.5F) {
            EXPECT_NEAR(spine.x, 300, 0.01);
            EXPECT_NEAR(spine.y, 0, 0.01);
        }
        // The back maps the other picture mirrored.
        EXPECT_FLOAT_EQ(page->rolledPart().vertices().back().u, 0);
        EXPECT_FLOAT_EQ(page->flatPart().vertices().back().u, 1);
        page->dispose();
    }
}

TEST_F(PageFlipTest, FoldLineIsThePerpendicularBisectorOnceThePageLiesFlatOnTheLeft)
{
    auto page = make<ImagePage>(render::Texture::empty(8, 8), 600, 400);
    render::MeshBatch batch;
    page->setLocationSoft(batch, 1, 1, -1, 1);
    // With the corner at the far left nothing remains before the fold, so the whole page has to
    // come from the rolled part.
    EXPECT_TRUE(page->flatPart().indices().empty());
    for (const render::Vertex& v : page->rolledPart().vertices()) {
        // Mirrored across the spine: a flat back page from 0 to 300, fully lit.
        EXPECT_NEAR(v.x, 300 - (1 - v.u) * 300, 0.01);
        EXPECT_NEAR(v.y, v.v * 400, 0.01);
        EXPECT_EQ(v.r, 255);
    }
    // Half way, a point right on the fold line stays where it is and a rolled point is shaded.
    page->setLocationSoft(batch, 1, 1, 0, 1);
    bool shaded = false;
    for (const render::Vertex& v : page->rolledPart().vertices()) {
        // One darkened vertex is enough; the test fixes neither where the shading falls nor how
        // strong it is.
        shaded = shaded || v.r < 255;
    }
    EXPECT_TRUE(shaded);
    page->dispose();
}

TEST_F(PageFlipTest, RigidLeafTurnsAboutTheSpine)
{
    auto page = make<ImagePage>(render::Texture::empty(8, 8), 600, 400);
    for (float x : {1.0F, 0.5F, 0.0F, -0.5F, -1.0F}) {
        page->setLocation(x);
        const auto& v = page->vertices();
        // One edge stays on the spine at 300 while the other moves to 300 + x * 300, so x = -0.5
        // gives edges at 150 and 300. Taking min and max keeps the check independent of which
        // vertex is the left one after the leaf crosses over.
        EXPECT_FLOAT_EQ(std::min(v[0].x, v[1].x), std::min(300.0F, 300 + x * 300));
        EXPECT_FLOAT_EQ(std::max(v[0].x, v[1].x), std::max(300.0F, 300 + x * 300));
    }
    page->dispose();
}

TEST_F(PageFlipTest, ForwardTurnEndsWithOneEventAfterItsDurationAndShowsTheRightSide)
{
    for (bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft" : "rigid");
        auto flip = make<PageFlip>(*picture(30, 40, 0xFFFF0000), *picture(30, 40, 0xFF00FF00),
                                   *picture(30, 40, 0xFF0000FF), 1.5, soft);
        auto listener = make<tween::Number>();
        int events = 0;
        flip->addEventListener(PageFlip::PAGE_END_MOVED, listener.get(), [&](std::string_view type) {
            EXPECT_EQ(type, "PAGE_END_MOVED");
            ++events;
        });
        flip->gotoNextPage();
        // The side changes as soon as the turn is requested, while the corner has not moved yet.
        EXPECT_EQ(flip->side(), 1);
        EXPECT_FLOAT_EQ(flip->cornerX(), 1);
        run(5 * kFrame);  // About 0.08 s: past 0.6, the corner rises with x.
        EXPECT_LT(flip->cornerX(), PageFlip::POINT1);
        bool frontSeen = false;
        bool backSeen = false;
        double t = 5 * kFrame;
        // The 3 s limit, twice the duration, makes a missing event fail the checks below instead
        // of looping forever.
        while (events == 0 && t < 3) {
            if (!soft) {
                const render::Texture* shown = flip->turningPage().texture().get();
                // A rigid leaf has a single texture, swapped as it passes the spine: page 0 while
                // x is at least 0, page 1 after that.
                EXPECT_EQ(shown, flip->cornerX() >= 0 ? &flip->page(0) : &flip->page(1));
                frontSeen = frontSeen || shown == &flip->page(0);
                backSeen = backSeen || shown == &flip->page(1);
            }
            run(kFrame);
            t += kFrame;
        }
        EXPECT_EQ(events, 1);
        // The event is seen only at frame ends, so the measured time may miss 1.5 s by a frame and
        // a half, 25 ms.
        EXPECT_NEAR(t, 1.5, 1.5 * kFrame);
        EXPECT_FLOAT_EQ(flip->cornerX(), -1);
        EXPECT_FLOAT_EQ(flip->cornerY(), 1);
        EXPECT_FLOAT_EQ(flip->pageOffset(), 0);
        EXPECT_EQ(flip->staticPage().texture().get(), &flip->page(2));
        if (!soft) {
            EXPECT_TRUE(frontSeen && backSeen);
        }
        // Another second of frames shows that the finished turn does not report its end again.
        run(1);
        EXPECT_EQ(events, 1);
        flip->dispose();
    }
}

TEST_F(PageFlipTest, DisposingEndsEveryRunningTweenAtItsEnd)
{
    auto flip =
        make<PageFlip>(*picture(30, 40, 0xFFFF0000), *picture(30, 40, 0xFF00FF00), *picture(30, 40, 0xFF0000FF));
    auto other = make<tween::Number>(0);
    bool otherDone = false;
    // This tween has nothing to do with the book and would need 10 s, yet disposing the book after
    // 0.2 s must bring it to 5 and call its completion callback.
    tween::to(other, 10, {.value = 5}).onComplete(other.get(), [&] { otherDone = true; });
    flip->gotoPrevPage();
    run(0.2);
    flip->dispose();
    EXPECT_EQ(flip->side(), 0);
    EXPECT_DOUBLE_EQ(other->value(), 5);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(tween::juggler().count(), 0U);
}

/// Draws the book on real GL.
class PageFlipPixelTest : public render_test::GlTest {
protected:
    void TearDown() override
    {
        tween::killAll();
        GlTest::TearDown();
    }
};

TEST_F(PageFlipPixelTest, TurnedPageShowsItsBackOnTheLeftAndTheNewPageOnTheRight)
{
    // A 64 x 32 spread of two 32 x 32 pages.
    auto flip =
        make<PageFlip>(*picture(32, 32, 0xFFFF0000), *picture(32, 32, 0xFF00FF00), *picture(32, 32, 0xFF0000FF));
    auto target = make<render::RenderTexture>(kWidth, kHeight);
    // Moves the 32-pixel-high spread down to rows 16 to 47, the rows the green search below scans.
    const render::Matrix place = render::Matrix::translation(0, 16);
    auto shoot = [&] {
        target->clear(0xFFFFFF, 1);
        target->draw(flip->batch(), &place);
        return target->readPixels();
    };
    auto before = shoot();
    EXPECT_PIXEL(*before, 40, 30, 0xFFFF0000);
    EXPECT_PIXEL(*before, 10, 30, 0xFFFFFFFF);
    flip->gotoNextPage();
    // Twenty frames are a third of a second, which has to fall inside the turn.
    for (int i = 0; i < 20; ++i) {
        tween::juggler().advance(kFrame);
    }
    auto middle = shoot();
    middle->savePng(std::string(::testing::TempDir()) + "pageflip-middle.png");
    // The page is curling: its back (green) shows and its curl is shaded darker than flat.
    bool green = false;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 16; y < 48; ++y) {
            const std::uint32_t p = middle->getPixel32(x, y);
            // Green above 100 with red below 60 rules out the white background and the red and
            // blue pages, and still leaves room for green darkened by the curl.
            green = green || (((p >> 8) & 0xFF) > 100 && ((p >> 16) & 0xFF) < 60);
        }
    }
    EXPECT_TRUE(green);
    // With the first 20 frames this makes 140, about 2.3 s, by which time the default turn must be
    // over.
    for (int i = 0; i < 120; ++i) {
        tween::juggler().advance(kFrame);
    }
    auto after = shoot();
    after->savePng(std::string(::testing::TempDir()) + "pageflip-after.png");
    EXPECT_PIXEL(*after, 12, 30, 0xFF00FF00);
    EXPECT_PIXEL(*after, 45, 30, 0xFF0000FF);
    flip->dispose();
}

}  // namespace
