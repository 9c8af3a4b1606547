/*
 * Checks the arithmetic of pages and slider with no scene or device: where a dragged strip
 * settles, and how a frame and a knob position turn into each other.
 */
#include <gtest/gtest.h>

#include "units/unit9/activity/Pages.h"
#include "units/unit9/activity/unfoldit/SliderSteps.h"

namespace {

using units::unit9::activity::Pages;
using units::unit9::activity::unfoldit::SliderSteps;

TEST(WorkshopPages, ADragSettlesByItsLengthAndDirection)
{
    struct Case {
        double from, to;
        int page;
    };
    // From page 1 at -900, a drag to -1049 is 149 long and springs back, while one to -1050 is 150
    // long and turns to page 2. From 0, -901 lies past page 1 at -900 and so gives page 2.
    const Case cases[] = {
        {0, -149, 0},      {0, -150, 1},      {0, -899, 1},      {0, -901, 2},      {-900, -1049, 1},
        {-900, -1050, 2},  {-900, -751, 1},   {-900, -750, 0},   {-1800, -900, 1},  {-1800, -899, 0},
        {-2700, -2700, 3}, {-1800, -2700, 3}, {-2700, -2551, 3}, {-2700, -2550, 2}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pages::settle(c.from, c.to), c.page) << "from " << c.from << " to " << c.to;
    }
    EXPECT_EQ(Pages::clamp(40), 0);
    EXPECT_EQ(Pages::clamp(-2800), -2700);
    EXPECT_EQ(Pages::xOf(2), -1800);
}

TEST(WorkshopSlider, EveryFrameHasItsWholeStepAndTheTrackEndIsTheLastFrame)
{
    // 62 frames: 390 / (390 / 61) truncates to 60, and the end would never come.
    for (int frames = 2; frames <= 120; ++frames) {
        const SliderSteps steps{.frames = frames};
        for (int f = 0; f < frames; ++f) {
            ASSERT_EQ(steps.frameAt(steps.xOf(f)), f) << frames << " frames, frame " << f;
        }
        ASSERT_EQ(steps.frameAt(SliderSteps::kTrack), frames - 1) << frames << " frames";
        // Positions beyond either end are held to the last frame and to frame 0.
        ASSERT_EQ(steps.frameAt(SliderSteps::kTrack + 50), frames - 1);
        ASSERT_EQ(steps.frameAt(-10), 0);
    }
    // The slider's own figures: 31 and 40 frames give steps of 13 and 10.
    EXPECT_DOUBLE_EQ((SliderSteps{.frames = 31}.xOf(1)), 13);
    EXPECT_DOUBLE_EQ((SliderSteps{.frames = 40}.xOf(1)), 10);
    // 19.9 / 10 is 1.99, which is cut down to 1: a frame counts only once its step is reached in
    // full.
    EXPECT_EQ((SliderSteps{.frames = 40}.frameAt(19.9)), 1);
}

}  // namespace
