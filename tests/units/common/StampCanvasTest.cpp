// The stamp canvas: a finger's way stamped without gaps, paint in the brush's colour, and an eraser
// that clears paint back to what lies beneath.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "render/Bitmap.h"
#include "render/GlFixture.h"
#include "units/shared/StampCanvas.h"

namespace {

using units::shared::StampCanvas;
using Blend = StampCanvas::Blend;

class StampCanvasTest : public render_test::GlTest {};

TEST_F(StampCanvasTest, AStrokeIsStampedEveryFiveUnitsFromItsLastPointAndATapTwiceOnItsPoint)
{
    auto canvas = base::make<StampCanvas>(100, 60);
    canvas->stampTo({10, 10});  // the touch begins
    EXPECT_EQ(canvas->stamps(), 1u);
    canvas->stampTo({22, 10});  // 12 units on: at 0, 5 and 10 from the last point, then on the new one
    EXPECT_EQ(canvas->stamps(), 5u);
    canvas->stampTo({22, 10});  // the touch ends where it was: one more on the point
    EXPECT_EQ(canvas->stamps(), 6u);
    canvas->endStroke();
    canvas->stampTo({80, 50});  // a new touch: no way from the last one
    EXPECT_EQ(canvas->stamps(), 7u);
    canvas->clear();
    EXPECT_EQ(canvas->stamps(), 0u);
    canvas->dispose();
}

TEST_F(StampCanvasTest, TheBrushPaintsItsColourAndTheEraserLetsTheGroundShowAgain)
{
    auto canvas = base::make<StampCanvas>(120, 60);
    canvas->setBrush(0xFF0000, 0.5, Blend::Paint);  // 32 units across
    canvas->stampTo({20, 30});
    canvas->stampTo({100, 30});
    canvas->endStroke();
    canvas->setBrush(0xFF0000, 0.75, Blend::Erase);  // 48 across
    canvas->stampTo({60, 30});
    canvas->endStroke();

    base::Ref<render::Bitmap> picture = painter().drawToBitmap(*canvas->displayObject(), 120, 60, 0xFF00FF00);
    ASSERT_TRUE(picture);
    EXPECT_PIXEL(*picture, 20, 30, 0xFFFF0000);  // the stroke's first stamp
    EXPECT_PIXEL(*picture, 90, 30, 0xFFFF0000);  // between stamps: no gap
    EXPECT_PIXEL(*picture, 60, 30, 0xFF00FF00);  // erased
    EXPECT_PIXEL(*picture, 60, 5, 0xFF00FF00);   // never painted
    canvas->dispose();
}

TEST_F(StampCanvasTest, ASingleStampIsADotOfItsOwnBesideAStrokeUnderWay)
{
    auto canvas = base::make<StampCanvas>(160, 60, true);
    canvas->setBrush(0x0000FF, 0.25, Blend::Paint);  // 16 units across
    canvas->stampAt({20, 30});
    canvas->stampAt({60, 30});
    EXPECT_EQ(canvas->stamps(), 2u);
    canvas->stampTo({100, 30});  // a stroke begins: not from the last dot
    EXPECT_EQ(canvas->stamps(), 3u);
    canvas->stampAt({140, 10});
    canvas->stampTo({110, 30});  // the stroke goes on from its own point, 10 units on
    EXPECT_EQ(canvas->stamps(), 7u);

    const auto coverAt = [&](int x, int y) { return canvas->coverage().at(static_cast<std::size_t>(y * 160 + x)); };
    EXPECT_GT(coverAt(20, 30), 0);
    EXPECT_GT(coverAt(60, 30), 0);
    EXPECT_GT(coverAt(140, 10), 0);
    EXPECT_GT(coverAt(105, 30), 0);
    EXPECT_EQ(coverAt(40, 30), 0) << "no stroke between two dots";
    EXPECT_EQ(coverAt(80, 30), 0) << "nor from a dot to the stroke that follows";
    EXPECT_EQ(coverAt(125, 20), 0) << "nor from the stroke to a dot";

    base::Ref<render::Bitmap> picture = painter().drawToBitmap(*canvas->displayObject(), 160, 60, 0xFF00FF00);
    ASSERT_TRUE(picture);
    EXPECT_PIXEL(*picture, 60, 30, 0xFF0000FF);
    EXPECT_PIXEL(*picture, 40, 30, 0xFF00FF00);
    canvas->dispose();
}

}  // namespace
