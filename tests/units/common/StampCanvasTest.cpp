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

}  // namespace
