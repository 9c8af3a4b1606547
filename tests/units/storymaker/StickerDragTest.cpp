// Where a dragged sticker or place dims, so that letting it go there deletes it.
#include <gtest/gtest.h>

#include "units/shared/storymaker/StickerDrag.h"

namespace {

using units::shared::storymaker::StickerDrag;

TEST(StickerDragZones, EachZoneHoldsOneUnitPastItsEdgeAndNotOnIt)
{
    struct Case {
        float x, y, w, h;
        bool dims;
        const char* what;
    };
    const Case cases[] = {
        // Top corners: small (under 90 either way), above 60, past 55 from the left or 965 on the right.
        {0, 0, 89, 200, true, "narrow, top left"},
        {0, 0, 90, 90, false, "90 square is not small"},
        {54, 0, 80, 80, true, "left edge at 54"},
        {55, 0, 80, 80, false, "left edge at 55"},
        {0, 59, 80, 80, true, "top at 59"},
        {0, 60, 80, 80, false, "top at 60"},
        {886, 0, 80, 80, true, "right edge at 966"},
        {885, 0, 80, 80, false, "right edge at 965"},
        // The dock below: a bottom past 670.
        {400, 300, 100, 371, true, "bottom at 671"},
        {400, 300, 100, 370, false, "bottom at 670"},
        // The dock's shoulders: top below 550 and less than 50 over the band 310 to 815.
        {249, 551, 110, 100, true, "49 over the band's left end"},
        {250, 551, 110, 100, false, "50 over the band's left end"},
        {250, 550, 109, 100, false, "top at 550"},
        {766, 551, 100, 100, true, "49 over the band's right end"},
        {765, 551, 100, 100, false, "50 over the band's right end"},
        {400, 551, 100, 100, false, "over the band's middle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerDrag::inDeleteZone({c.x, c.y, c.w, c.h}), c.dims) << c.what;
    }
}

}  // namespace
