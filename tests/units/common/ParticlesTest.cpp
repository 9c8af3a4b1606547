#include <gtest/gtest.h>

#include <cmath>

#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "units/shared/Particles.h"
#include "units/support/PlainStage.h"
#include "velbric/particles/ParticleDefinition.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::Ref;
using units::shared::Particles;
using velbric::particles::ParticleDefinition;

/// Sparks that fly out in every direction for half a second and fade.
const ParticleDefinition kSparks{
    .capacity = 40, .emissionRate = 60, .lifespan = 0.5, .speed = 200, .angleVariance = 180, .startColor = 0xFFCC00};

/// A screen with one emitter, stepped frame by frame as the screen that owns it does.
class ParticlesTest : public units_testing::PlainStage {
protected:
    void SetUp() override
    {
        PlainStage::SetUp();
        render::Bitmap dot(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                dot.setPixel32(x, y, std::hypot(x - 3.5, y - 3.5) < 4 ? 0xFFFFFFFFU : 0U);
            }
        }
        particles = base::make<Particles>(kSparks, render::Image::fromBitmap(dot)->texture());
        scene->addNode(particles);
        owner = base::make<velbric::core::NodeGroup>();
        particles->onDone(owner.get(), [this] { ++done; });
    }
    void TearDown() override
    {
        particles = nullptr;
        owner = nullptr;
        PlainStage::TearDown();
    }
    /// Steps `seconds` of frames; `each` runs before every frame's update.
    template <class F>
    void play(double seconds, F each)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            each();
            step();
            particles->update(1.0 / 60);
        }
    }
    void play(double seconds)
    {
        play(seconds, [] {});
    }

    Ref<Particles> particles;
    Ref<velbric::core::NodeGroup> owner;  ///< Whose end action the emitter runs.
    int done = 0;
};

TEST_F(ParticlesTest, ABurstComesAtOnceFromItsPointUpToTheCapacityAndEndsOnce)
{
    particles->burst(300, 200, 25);
    EXPECT_EQ(particles->liveCount(), 25);
    EXPECT_FALSE(particles->emitting()) << "a burst is not a stream";
    particles->burst(700, 500, 25);
    EXPECT_EQ(particles->liveCount(), 40) << "the second burst gets the room that is left";
    EXPECT_EQ(particles->emitter().x, 700);
    play(0.25);
    EXPECT_EQ(particles->liveCount(), 40);
    shot("particles_burst");
    play(0.3);
    EXPECT_EQ(particles->liveCount(), 0);
    EXPECT_EQ(done, 1);
    play(1);
    EXPECT_EQ(done, 1) << "the end comes once";
}

TEST_F(ParticlesTest, AStreakFollowsItsNodeAndEndsWhenTheNodeGoes)
{
    auto ball = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(40, 40, 0x3060FF));
    ball->setPosition(80, 300);
    scene->addNode(ball);
    particles->follow(ball);
    EXPECT_TRUE(particles->emitting());
    play(1, [&] { ball->setX(ball->x() + 10); });
    EXPECT_FLOAT_EQ(particles->emitter().x, ball->x() + 20) << "new sparks leave the ball's middle";
    EXPECT_FLOAT_EQ(particles->emitter().y, 320);
    EXPECT_GT(particles->liveCount(), 20);

    // A streak at its height turns one colour and starts again in it; the colour stays through
    // the restart until it is let go.
    particles->stop(true);
    particles->setSingleColour(true);
    particles->follow(ball);
    EXPECT_TRUE(particles->singleColour());
    EXPECT_TRUE(particles->emitting());
    particles->setSingleColour(false);
    EXPECT_FALSE(particles->singleColour());
    play(0.3);

    ball->dispose();
    play(1.0 / 60);
    EXPECT_FALSE(particles->emitting());
    EXPECT_GT(particles->liveCount(), 0) << "the sparks under way live out their lives";
    play(0.6);
    EXPECT_EQ(particles->liveCount(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(ParticlesTest, NothingRunsForAnOwnerThatHasGoneNorOnAnEmitterDroppedWithItsScreen)
{
    owner->dispose();
    particles->burst(300, 200, 10);
    play(0.6);
    EXPECT_EQ(particles->liveCount(), 0);
    EXPECT_EQ(done, 0) << "the end action went with its owner";

    // The screen goes while the emitter streams: its particles and its action go with it.
    particles->onDone(scene.get(), [this] { ++done; });
    particles->start();
    play(0.5);
    ASSERT_GT(particles->liveCount(), 0);
    scene->dispose();
    EXPECT_EQ(particles->liveCount(), 0);
    EXPECT_FALSE(particles->emitting());
    particles->burst(300, 200, 10);
    particles->update(1.0 / 60);
    EXPECT_EQ(particles->liveCount(), 0);
    EXPECT_EQ(done, 0);
}

}  // namespace
