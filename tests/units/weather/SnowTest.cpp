#include <gtest/gtest.h>

#include "render/Painter.h"
#include "units/support/PlainStage.h"
#include "units/unit2/weatherexplorer/snow/Snowflakes.h"

namespace {

using units::unit2::weatherexplorer::snow::Snowflakes;

/// The explorer's snowfall over a winter sky, updated every frame as the explorer does.
class SnowTest : public units_testing::PlainStage {
protected:
    void SetUp() override
    {
        sky = 0x7FA8D8;
        PlainStage::SetUp();
        snow = Snowflakes::snowfall();
        scene->addNode(snow);
        step();
    }
    void TearDown() override
    {
        snow = nullptr;
        PlainStage::TearDown();
    }

    base::Ref<units::shared::FallingOverlay> snow;
};

TEST_F(SnowTest, SeventyFiveFlakesOfFiveDesignsFallTogetherInOneDraw)
{
    // Each design is a six-armed star: solid in the middle of an arm, clear between the arms.
    for (int design = 0; design < Snowflakes::kDesigns; ++design) {
        constexpr float r = Snowflakes::kSize / 2.0F;
        EXPECT_EQ(Snowflakes::coverage(design, r + r * 0.3F, r), 1) << design;
        EXPECT_EQ(Snowflakes::coverage(design, 0.5F, 0.5F), 0) << design;
    }
    ASSERT_EQ(snow->count(), 75);
    snow->start(1);
    for (int i = 0; i < 8 * 60; ++i) {
        step();
        if (snow->visible()) {
            snow->update(1.0 / 60);
        }
    }
    EXPECT_GT(snow->inSightCount(), 40);
    game->drawNow();
    EXPECT_LE(game->painter()->frameDrawCalls(), 3) << "the sky and one batch of flakes";
    shot("explorer_snow");
}

}  // namespace
