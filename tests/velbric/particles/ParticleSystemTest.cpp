/*
 * Steps a particle system through fixed time slices and checks how many particles live, which slot
 * each one holds, when completion is reported and what the quads contain. The test subclass stamps
 * each new particle with values taken from one running counter, so a particle can still be
 * recognised after it has moved to another slot. Lifetimes must be set before the system starts or
 * is populated, because they are read when a particle is initialised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Fixture.h"
#include "base/Ref.h"
#include "support/Testing.h"
#include "velbric/particles/ParticleSystem.h"

namespace {

using base::make;
using velbric::particles::Particle;
using velbric::particles::ParticleSystem;

/// Particles of fixed lifetimes, handed out in turn, so that ages are known.
class Fixed : public ParticleSystem {
public:
    std::vector<float> lifetimes{1};
    int started = 0;
    int completes = 0;
    Fixed()
    {
        setOnComplete({this, [this] { ++completes; }});
    }

protected:
    // The base runs first so that its own values cannot replace the ones set here. The counter is
    // raised only on the last line, so all three fields use the same number n: the third particle
    // has n = 2, colour 0x112235, x 2 and the lifetime at 2 modulo the list's size. The list must
    // not be empty, or the modulo divides by zero.
    void initParticle(Particle& p) override
    {
        ParticleSystem::initParticle(p);
        p.totalTime = lifetimes[static_cast<std::size_t>(started) % lifetimes.size()];
        p.color = 0x112233 + static_cast<std::uint32_t>(started);
        p.x = static_cast<float>(started++);  // Tells the particles apart.
    }
};

// Particles start at a random point of their lives: the tests fix that point.
using ParticleSystemTest = particles_test::MiddleRandomTest;

TEST_F(ParticleSystemTest, EmitsAtItsRateCarryingTheRestOfEachInterval)
{
    struct Case {
        const char* name;
        double rate;
        double step;
        std::vector<int> liveAfterEachStep;
    };
    // At 10 a second particles are due at 0, 0.1, 0.2 and so on. The first 0.25 s step covers
    // three of them, the next, up to 0.5 s, only 0.3 and 0.4, hence 3 and then 5.
    const std::vector<Case> cases{
        {"3 then 2 at 10 a second and 0.25 s steps", 10, 0.25, {3, 5, 8, 10}},
        {"one a step at the step rate", 4, 0.25, {1, 2, 3, 4}},
        {"rate 0 stays idle", 0, 0.25, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = make<Fixed>();
        // Long enough that nothing expires in these steps, so the live count equals the number
        // emitted.
        system->lifetimes = {100};
        system->setEmissionRate(c.rate);
        system->start();
        EXPECT_EQ(system->isEmitting(), c.rate > 0);
        for (int live : c.liveAfterEachStep) {
            system->advanceTime(c.step);
            EXPECT_EQ(system->numParticles(), live);
        }
        // Two triangles a quad, so six indices for each live particle.
        EXPECT_EQ(system->indices().size(), static_cast<std::size_t>(system->numParticles()) * 6);
        system->dispose();
    }
}

TEST_F(ParticleSystemTest, AnExpiredParticleTakesTheLastOnesSlotAndIsAgedAtOnce)
{
    auto system = make<Fixed>();
    system->lifetimes = {0.1F, 10, 10};
    system->populate(3);
    ASSERT_EQ(system->numParticles(), 3);
    system->advanceTime(0.2);  // The first has outlived its 0.1 s now.
    ASSERT_EQ(system->numParticles(), 3);
    // The third particle's age is taken while it still sits in the last slot, to compare after the
    // move.
    const float before = system->particleAt(2).currentTime;
    system->advanceTime(0.2);
    ASSERT_EQ(system->numParticles(), 2);
    EXPECT_FLOAT_EQ(system->particleAt(0).x, 2);                        // The third moved into the first slot...
    EXPECT_FLOAT_EQ(system->particleAt(0).currentTime, before + 0.2F);  // ...and aged in that step.
    EXPECT_FLOAT_EQ(system->particleAt(1).x, 1);
}

TEST_F(ParticleSystemTest, CompleteComesOnceWhenTheLastParticleGoesAfterAStop)
{
    auto system = make<Fixed>();
    system->lifetimes = {0.3F};
    system->start();
    system->advanceTime(0.25);
    system->stop();
    // One second in all, well past the 0.3 s lifetime, so many steps run on an empty system and a
    // repeated complete would be counted.
    for (int i = 0; i < 10; ++i) {
        system->advanceTime(0.1);
    }
    EXPECT_EQ(system->numParticles(), 0);
    EXPECT_EQ(system->completes, 1);

    system->start();
    system->advanceTime(0.25);
    system->stop(true);  // Straight to idle: no complete.
    system->advanceTime(0.1);
    EXPECT_EQ(system->completes, 1);
}

TEST_F(ParticleSystemTest, QuadsTakeTheParticlesPlaceSizeAndColour)
{
    auto system = make<Fixed>();
    system->lifetimes = {10};
    system->populate(2);
    // A step of zero length refreshes the vertices without ageing the particles.
    system->advanceTime(0);
    ASSERT_EQ(system->numParticles(), 2);
    const Particle& p = system->particleAt(0);
    const auto& v = system->vertices();
    EXPECT_FLOAT_EQ(v[0].x, p.x - 5);  // 10 x 10 around the particle without a texture.
    EXPECT_FLOAT_EQ(v[3].x, p.x + 5);
    EXPECT_FLOAT_EQ(v[3].y - v[0].y, 10);
    EXPECT_EQ(v[0].r, 0x11);
    EXPECT_EQ(v[0].b, 0x33);

    system->changeColorRed();
    system->advanceTime(0);
    // Eight vertices are both quads, so the new colour reaches every live particle.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[static_cast<std::size_t>(i)].r, 0x00);
        EXPECT_EQ(v[static_cast<std::size_t>(i)].g, 0xA0);
        EXPECT_EQ(v[static_cast<std::size_t>(i)].b, 0xAA);
    }
    EXPECT_EQ(v[0].a, static_cast<std::uint8_t>(std::lround(system->particleAt(0).alpha * 255)));
    system->restartColor();
    system->advanceTime(0);
    // Vertex 4 opens the second quad, whose particle got 0x112233 + 1, so its own colour is back.
    EXPECT_EQ(v[4].b, 0x34);

    EXPECT_EQ(system->blendModeName(), "one, oneMinusSourceAlpha");
    EXPECT_EQ(system->hitTest({0, 0}), nullptr);
    // A request above the limit is cut down to it.
    system->setCapacity(100000);
    EXPECT_EQ(system->capacity(), ParticleSystem::MAX_NUM_PARTICLES);
}

}  // namespace
