#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "support/GameStage.h"
#include "units/unit2/weatherexplorer/snow/Snowflakes.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::make;
using units::unit2::weatherexplorer::snow::Snowflakes;

/// The explorer's snowfall over a winter sky, updated every frame as the explorer does.
class SnowTest : public testing_support::GameStage<> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        start();
        scene = make<velbric::core::Scene>();
        game->setScene(scene);
        scene->addNode(make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(1024, 768, 0x7FA8D8)));
        snow = Snowflakes::snowfall();
        scene->addNode(snow);
        step();
    }
    void TearDown() override
    {
        snow = nullptr;
        scene = nullptr;
        GameStage::TearDown();
    }
    void shot(const std::string& name)
    {
        if (const char* folder = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            platform::Pixels pixels = device->display().readPixels();
            render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba))
                .savePng((std::filesystem::path(folder) / (name + ".png")).string());
        }
    }

    base::Ref<velbric::core::Scene> scene;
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
