// The child's drawing: strokes as the story file keeps them, and paint that the eraser clears,
// both on the editor's live page and on a page that is only shown.
#include <gtest/gtest.h>

#include <vector>

#include "base/Ref.h"
#include "render/Bitmap.h"
#include "render/GlFixture.h"
#include "units/shared/storymaker/Drawing.h"

namespace {

using units::shared::storymaker::Drawing;
using units::shared::storymaker::Paint;
using units::shared::storymaker::Stroke;
using Mode = Drawing::Mode;

class DrawingStrokesTest : public testing_support::EngineTest {};

TEST_F(DrawingStrokesTest, PiecesJoinIntoStrokesUntilTheFingerLiftsOrThePencilChanges)
{
    auto drawing = base::make<Drawing>();
    drawing->segment({10, 10}, {10, 10}, Paint::Red);  // The touch that begins: a dot.
    drawing->segment({10, 10}, {20, 15}, Paint::Red);
    drawing->segment({20, 15}, {30, 15}, Paint::Red);
    drawing->endStroke();
    drawing->segment({30, 15}, {40, 15}, Paint::Red);     // Same place, but a new touch.
    drawing->segment({40, 15}, {50, 15}, Paint::Eraser);  // Another pencil.
    drawing->segment({70, 70}, {80, 80}, Paint::Eraser);  // Jumped: a new stroke.

    const std::vector<Stroke>& strokes = drawing->strokes();
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].points.size(), 4u);
    EXPECT_EQ(strokes[0].paint, Paint::Red);
    EXPECT_EQ(strokes[0].width, Drawing::kPencilWidth);
    EXPECT_EQ(strokes[1].points.size(), 2u);
    EXPECT_EQ(strokes[2].paint, Paint::Eraser);
    EXPECT_EQ(strokes[2].width, Drawing::kEraserWidth);
    EXPECT_EQ(strokes[3].points.front().x, 70);
    EXPECT_EQ(drawing->pointCount(), 10u);
    drawing->dispose();
}

TEST_F(DrawingStrokesTest, AReadDrawingKeepsAtMostItsCapOfPoints)
{
    auto drawing = base::make<Drawing>();
    std::vector<Stroke> strokes(3);
    for (Stroke& stroke : strokes) {
        stroke.points.assign(Drawing::kMaxPoints / 2, {1, 1});
    }
    strokes.push_back(Stroke{});  // An empty stroke is dropped.
    drawing->setStrokes(strokes);
    EXPECT_EQ(drawing->pointCount(), Drawing::kMaxPoints);
    ASSERT_EQ(drawing->strokes().size(), 2u);
    drawing->segment({1, 1}, {2, 2}, Paint::Blue);  // Full: nothing more is kept.
    EXPECT_EQ(drawing->pointCount(), Drawing::kMaxPoints);
    drawing->dispose();
}

class DrawingPaintTest : public render_test::GlTest, public testing::WithParamInterface<Mode> {};

TEST_P(DrawingPaintTest, PencilsPaintTheirColourAndTheEraserClearsOnlyPaint)
{
    auto drawing = base::make<Drawing>(GetParam());
    drawing->segment({20, 20}, {20, 20}, Paint::Red);
    drawing->segment({20, 20}, {200, 20}, Paint::Red);
    drawing->endStroke();
    drawing->segment({20, 80}, {200, 80}, Paint::Blue);
    drawing->endStroke();
    drawing->segment({150, 0}, {150, 100}, Paint::Eraser);  // Across both lines.

    // Drawn over an opaque green ground, as the page's stickers and place lie beneath it.
    base::Ref<render::Bitmap> picture = painter().drawToBitmap(*drawing->displayObject(), 300, 120, 0xFF00FF00);
    ASSERT_TRUE(picture);
    EXPECT_PIXEL(*picture, 60, 20, 0xFF000000 | Drawing::kColours[static_cast<int>(Paint::Red)]);
    EXPECT_PIXEL(*picture, 60, 80, 0xFF000000 | Drawing::kColours[static_cast<int>(Paint::Blue)]);
    EXPECT_PIXEL(*picture, 150, 20, 0xFF00FF00);  // Erased: the ground shows again.
    EXPECT_PIXEL(*picture, 150, 80, 0xFF00FF00);
    EXPECT_PIXEL(*picture, 250, 50, 0xFF00FF00);  // Never painted.

    // Read back from its strokes, the page looks the same.
    auto copy = base::make<Drawing>(GetParam());
    copy->setStrokes(drawing->strokes());
    base::Ref<render::Bitmap> again = painter().drawToBitmap(*copy->displayObject(), 300, 120, 0xFF00FF00);
    for (auto [x, y] : {std::pair{60, 20}, {60, 80}, {150, 20}, {250, 50}}) {
        EXPECT_EQ(again->getPixel32(x, y), picture->getPixel32(x, y)) << x << ", " << y;
    }
    drawing->dispose();
    copy->dispose();
}

INSTANTIATE_TEST_SUITE_P(BothModes, DrawingPaintTest, testing::Values(Mode::Live, Mode::Still),
                         [](const testing::TestParamInfo<Mode>& info) {
                             return info.param == Mode::Live ? std::string("Live") : std::string("Still");
                         });

}  // namespace
