#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "units/shared/Particles.h"
#include "units/shared/game/Emitters.h"
#include "units/support/PlainStage.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/particles/ParticleDefinition.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::Ref;
using units::shared::Particles;
using units::shared::game::Emitters;
using units::shared::game::sparkPicture;
using velbric::particles::ParticleDefinition;

/// One spark a frame at 60 steps a second, each living half a second: the number alive tells how
/// often an emitter was stepped.
const ParticleDefinition kSparks{.capacity = 200, .emissionRate = 60, .lifespan = 0.5, .speed = 100};
/// Sparks that live a fifth of a second: a burst of them is over while a stream still grows.
const ParticleDefinition kShort{.capacity = 20, .emissionRate = 60, .lifespan = 0.2, .speed = 100};
constexpr double kFrame = 1.0 / 60;

/// A screen with a layout group holding emitters, beside one emitter stepped by hand that shows
/// what a single step a frame gives.
class EmittersTest : public units_testing::PlainStage {
protected:
    void SetUp() override
    {
        PlainStage::SetUp();
        picture = render::Image::fromBitmap(render::Bitmap(4, 4, 0xFFFFFFFFU))->texture();
        layout = base::make<velbric::core::NodeGroup>();
        scene->addNode(layout);
        reference = base::make<Particles>(kSparks, picture);
        scene->addNode(reference);
    }
    void TearDown() override
    {
        emitters.clear();
        picture = nullptr;
        layout = nullptr;
        reference = nullptr;
        PlainStage::TearDown();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            step();
            emitters.update(kFrame);
            reference->update(kFrame);
        }
    }

    Ref<render::Texture> picture;
    Ref<velbric::core::NodeGroup> layout;
    Ref<Particles> reference;
    Emitters emitters;
};

TEST_F(EmittersTest, EachEmitterIsSteppedOnceAFrameWhileOthersLeaveOrComeInTheStep)
{
    // A short burst first in the list: it leaves in the middle of the streams' steps.
    Ref<Particles> burst = emitters.make(*layout, kShort, picture);
    burst->burst(100, 100, 5);
    Ref<Particles> stream = emitters.make(*layout, kSparks, picture);
    stream->start();
    reference->start();
    // An emitter handed in twice is held, and stepped, once.
    Ref<Particles> twice = base::make<Particles>(kSparks, picture);
    layout->addNode(twice);
    twice->start();
    emitters.hold(twice);
    emitters.hold(twice);
    ASSERT_EQ(emitters.size(), 3U);

    // The burst's end action starts a new burst, which comes into the list from the next frame.
    Ref<Particles> next;
    burst->onDone(scene.get(), [&] {
        next = emitters.make(*layout, kShort, picture);
        next->burst(200, 200, 3);
    });
    for (int i = 0; i < 45; ++i) {
        frames(1);
        ASSERT_EQ(stream->liveCount(), reference->liveCount()) << "frame " << i;
        ASSERT_EQ(twice->liveCount(), reference->liveCount()) << "frame " << i;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(burst->disposed()) << "a finished burst is taken down";
    EXPECT_TRUE(next->disposed()) << "the burst started in the step lived and left in its turn";
    EXPECT_EQ(layout->nodeCount(), 2) << "the two streams";
    EXPECT_EQ(emitters.size(), 2U);
}

TEST_F(EmittersTest, AnEmitterDisposedOrTakenOffTheStageInsideTheStepLeavesAtOnce)
{
    Ref<Particles> first = emitters.make(*layout, kSparks, picture);
    Ref<Particles> second = emitters.make(*layout, kSparks, picture);
    auto aside = base::make<velbric::core::NodeGroup>();
    scene->addNode(aside);
    Ref<Particles> third = emitters.make(*aside, kSparks, picture);
    first->burst(0, 0, 2);
    second->start();
    third->start();
    int emptied = 0;
    emitters.onEmpty(scene.get(), [&] { ++emptied; });
    // The first one's end takes the others down inside the same step.
    bool ended = false;
    first->onDone(scene.get(), [&] {
        ended = true;
        second->dispose();
        aside->removeFromParent();
    });
    for (int i = 0; i < 60 && !ended; ++i) {
        frames(1);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(second->liveCount(), 0) << "a disposed emitter drops its particles";
    EXPECT_TRUE(emitters.empty());
    EXPECT_TRUE(third->disposed()) << "an emitter off the stage is let go";
    EXPECT_EQ(emptied, 1);
    frames(5);
    EXPECT_EQ(emptied, 1) << "emptied once";
}

TEST_F(EmittersTest, TheScreenTakingItsNodesDownOrClearingDropsEveryEmitter)
{
    for (int i = 0; i < 4; ++i) {
        emitters.make(*layout, kSparks, picture)->start();
    }
    frames(5);
    // The screen disposes its layout as it leaves play: nothing of it is stepped again.
    layout->removeFromParent(true);
    frames(1);
    EXPECT_TRUE(emitters.empty());

    layout = base::make<velbric::core::NodeGroup>();
    scene->addNode(layout);
    Ref<Particles> kept = emitters.make(*layout, kSparks, picture);
    kept->start();
    frames(3);
    emitters.clear();
    EXPECT_TRUE(emitters.empty());
    EXPECT_TRUE(kept->disposed());
    EXPECT_EQ(layout->nodeCount(), 0);
    frames(1);
}

/// The sparks' picture drawn as it is over black: its heart white, its rim and corners gone, and
/// each pixel as bright as the falloff says, for the whack-a-number's small dot and the jump's
/// large one with the sharp heart. A picture whose colour fades with its alpha (not white) draws
/// its glow darker than that.
class SparkPicture : public units_testing::PlainStage {
protected:
    void SetUp() override
    {
        sky = 0x000000;
        PlainStage::SetUp();
    }
};

TEST_F(SparkPicture, IsAWhiteDotFadingByItsFalloffToItsRim)
{
    struct Case {
        int size;
        double falloff;
    };
    constexpr std::array kCases{Case{.size = 16, .falloff = 2}, Case{.size = 32, .falloff = 3.2}};
    constexpr int kAt = 100;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size);
        auto image = base::make<render::Image>(sparkPicture(c.size, c.falloff));
        image->setPosition(kAt, kAt);
        auto node = base::make<velbric::ui::GpuDisplayObjectNode>(image);
        scene->addNode(node);
        game->drawNow();
        const platform::Pixels pixels = device->display().readPixels();
        const auto drawn = [&](int x, int y, int channel) {
            return pixels.rgba.at((static_cast<std::size_t>((kAt + y) * pixels.width + kAt + x) * 4) + channel);
        };
        const double middle = (c.size - 1) / 2.0;
        for (const auto& [x, y] :
             std::array{std::pair{c.size / 2, c.size / 2}, std::pair{c.size / 2 + c.size / 8, c.size / 2},
                        std::pair{c.size / 2 + c.size / 4, c.size / 2 - 1}, std::pair{c.size - 1, c.size / 2},
                        std::pair{0, 0}}) {
            const double d = std::hypot(x - middle, y - middle) / (c.size / 2.0);
            const int expected = d >= 1 ? 0 : static_cast<int>(std::lround(std::pow(1 - d, c.falloff) * 255));
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_LE(std::abs(drawn(x, y, channel) - expected), 1) << x << "," << y << " channel " << channel;
            }
        }
        EXPECT_GE(drawn(c.size / 2, c.size / 2, 0), 200) << "a bright heart";
        node->removeFromParent(true);
    }
}

}  // namespace
