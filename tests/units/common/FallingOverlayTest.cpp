#include <gtest/gtest.h>

#include <vector>

#include "render/Mesh.h"
#include "units/shared/FallingOverlay.h"
#include "units/support/PlainStage.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::Ref;
using units::shared::Fall;
using units::shared::FallingOverlay;
using velbric::core::Node;

/// A screen with one falling layer, stepped frame by frame as a screen that shows it does.
class FallingOverlayTest : public units_testing::PlainStage {
protected:
    void TearDown() override
    {
        overlay = nullptr;
        PlainStage::TearDown();
    }
    /// A layer of `fall`, each thing with `pictures` small squares to choose from.
    void build(const Fall& fall, int pictures = 1)
    {
        overlay = base::make<FallingOverlay>(fall, [pictures](int) {
            std::vector<Ref<Node>> out;
            for (int i = 0; i < pictures; ++i) {
                out.push_back(base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(4, 12, 0x3060FF)));
            }
            return out;
        });
        scene->addNode(overlay);
    }
    /// Steps `seconds` of frames, updating the layer while it is shown.
    void play(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            step();
            if (overlay->visible()) {
                overlay->update(1.0 / 60);
            }
        }
    }

    Ref<FallingOverlay> overlay;
};

constexpr Fall kQuickRain{.count = 50, .minSpeed = 1000, .maxSpeed = 1200};

TEST_F(FallingOverlayTest, ADelayedTimedRainShowsNothingFirstThenKeepsFallingThenLandsWhenItsTimeIsUp)
{
    build(kQuickRain);
    overlay->start(2, 5);
    play(1.9);
    EXPECT_FALSE(overlay->visible());
    EXPECT_FALSE(overlay->on());
    EXPECT_EQ(overlay->fallingCount(), 0);

    play(0.2);
    EXPECT_TRUE(overlay->visible());
    EXPECT_TRUE(overlay->on());
    EXPECT_EQ(overlay->fallingCount(), 50) << "every drop is sent at the first update";
    // Each drop lands in under a second and falls again within 3 s: the rain keeps its density.
    play(4.5);
    EXPECT_TRUE(overlay->on());
    EXPECT_GT(overlay->inSightCount(), 5);

    play(0.5);  // 5 s after the rain began: no new falls, those under way land.
    EXPECT_FALSE(overlay->on());
    const int left = overlay->fallingCount();
    EXPECT_GT(left, 0);
    play(1.5);
    EXPECT_LT(overlay->fallingCount(), left);
    play(3);
    EXPECT_EQ(overlay->fallingCount(), 0);
    EXPECT_EQ(overlay->count(), 50);
}

TEST_F(FallingOverlayTest, AStopCancelsAWaitingStartAndALaterStartReplacesAnEarlierOne)
{
    build(kQuickRain);
    overlay->start(2);
    play(1);
    overlay->stop();
    play(2);
    EXPECT_FALSE(overlay->visible());
    EXPECT_FALSE(overlay->on());

    overlay->start(2);
    play(1);
    overlay->start(2);  // the delay counts from here
    play(1.5);
    EXPECT_FALSE(overlay->on());
    play(0.6);
    EXPECT_TRUE(overlay->on());

    // A delayed stop lets falls begin until it comes.
    overlay->stop(4);
    play(3.9);
    EXPECT_TRUE(overlay->on());
    play(0.2);
    EXPECT_FALSE(overlay->on());
}

TEST_F(FallingOverlayTest, ASnowfallSendsEveryFlakeAtOnceWithOneOfItsPicturesAndThickensOverTenSeconds)
{
    constexpr Fall snow{.count = 75, .minSpeed = 60, .maxSpeed = 120, .sway = 20, .scatter = 10, .clearOnStart = false};
    build(snow, 5);
    overlay->start();
    EXPECT_EQ(overlay->fallingCount(), 75);
    const int early = overlay->inSightCount();
    play(10);
    EXPECT_GT(overlay->inSightCount(), early + 20) << "most flakes come soon and a few late";
    for (int i = 0; i < overlay->nodeCount(); ++i) {
        auto& flake = dynamic_cast<velbric::core::NodeGroup&>(overlay->getNodeAt(i));
        int shown = 0;
        for (int k = 0; k < flake.nodeCount(); ++k) {
            shown += flake.getNodeAt(k).visible() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
    // A second start keeps what falls and sends every flake on a new fall at once.
    overlay->start();
    EXPECT_EQ(overlay->fallingCount(), 75);
}

}  // namespace
