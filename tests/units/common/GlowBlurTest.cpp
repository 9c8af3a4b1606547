#include <gtest/gtest.h>

#include "render/Filter.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "units/shared/common/GlowBlur.h"
#include "velbric/filters/GlowFilter.h"

namespace {

using units::shared::common::GlowBlur;

class GlowBlurTest : public testing_support::EngineTest {};

// A tween drives the blur both ways; made for a pulse, the glow draws it at the nearest step
// within the pulse's place, and without one as it is.
TEST_F(GlowBlurTest, ATweenDrivesBothBlursAndAPulseIsDrawnInStepsOfItsPlace)
{
    for (const double most : {0.0, 10.0}) {
        auto filter = base::make<velbric::filters::GlowFilter>(0xFF0000, 1, 0, 0);
        auto glow = base::make<GlowBlur>(filter);
        if (most > 0) {
            glow = base::make<GlowBlur>(filter, most);
        }
        tween::to(glow, 1, {.value = 3.2});
        tween::juggler().advance(2);
        EXPECT_NEAR(filter->blurX(), 3.2, 1e-9) << most;
        EXPECT_EQ(filter->blurY(), filter->blurX());
        auto& drawn = static_cast<render::GlowFilter&>(*filter->getGpu());
        EXPECT_FLOAT_EQ(drawn.drawnBlur(), most > 0 ? 3.0f : 3.2f) << most;
        EXPECT_FLOAT_EQ(drawn.padding(), most > 0 ? 10.0f : 3.2f) << most;
    }
}

}  // namespace
