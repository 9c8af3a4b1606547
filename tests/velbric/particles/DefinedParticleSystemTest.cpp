/*
 * Checks particle definitions from their XML text to the particles they produce. Parsing is tested
 * for accepted values, defaults and the wording of refusals; emission and motion are tested by
 * building systems from short documents and advancing them by fixed time steps. The fixture's
 * random source always returns the middle of its range, so variances add nothing and the expected
 * counts and positions can be worked out by hand. Systems are advanced directly, without a stage
 * or juggler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "base/Error.h"
#include "base/Ref.h"
#include "platform/Device.h"
#include "support/Testing.h"
#include "velbric/particles/DefinedParticleSystem.h"
#include "velbric/particles/ParticleDefinition.h"

namespace {

using velbric::particles::DefinedParticleSystem;
using velbric::particles::ParticleDefinition;

using DefinedParticleSystemTest = particles_test::MiddleRandomTest;

std::string document(const std::string& fields)
{
    // The declaration and the comment ahead of the root mean that each document built here also
    // checks that the parser skips both.
    return "<?xml version=\"1.0\"?>\n<!-- a burst -->\n<particles>\n" + fields + "</particles>\n";
}

TEST_F(DefinedParticleSystemTest, ReadsEveryField)
{
    // The fields also vary in form: one value is in single quotes, the colour mixes upper and
    // lower case digits, and some numbers are negative or fractional.
    const ParticleDefinition d = ParticleDefinition::parse(document(R"(
  <capacity value="300"/>
  <emissionRate value="40.5"/>
  <duration value="2"/>
  <emitterX value="-12"/>
  <emitterY value="30"/>
  <blendFactorSource value="sourceAlpha"/>
  <blendFactorDestination value='one'/>
  <lifespan value="1.5"/>
  <lifespanVariance value="0.25"/>
  <speed value="200"/>
  <speedVariance value="20"/>
  <angle value="-90"/>
  <angleVariance value="30"/>
  <gravityX value="5"/>
  <gravityY value="400"/>
  <startScale value="0.5"/>
  <endScale value="2"/>
  <startColor value="#FFa010"/>
  <startAlpha value="0.75"/>
  <endAlpha value="0.125"/>
  <rotationSpeed value="180"/>
)"));
    EXPECT_EQ(d.capacity, 300);
    EXPECT_EQ(d.emissionRate, 40.5);
    EXPECT_EQ(d.duration, 2.0);
    EXPECT_EQ(d.emitterX, -12);
    EXPECT_EQ(d.emitterY, 30);
    EXPECT_EQ(d.blendFactorSource, "sourceAlpha");
    EXPECT_EQ(d.blendFactorDestination, "one");
    EXPECT_EQ(d.lifespan, 1.5);
    EXPECT_EQ(d.lifespanVariance, 0.25);
    EXPECT_EQ(d.speed, 200);
    EXPECT_EQ(d.speedVariance, 20);
    EXPECT_EQ(d.angle, -90);
    EXPECT_EQ(d.angleVariance, 30);
    EXPECT_EQ(d.gravityX, 5);
    EXPECT_EQ(d.gravityY, 400);
    EXPECT_EQ(d.startScale, 0.5);
    EXPECT_EQ(d.endScale, 2);
    EXPECT_EQ(d.startColor, 0xFFA010U);
    EXPECT_EQ(d.startAlpha, 0.75);
    EXPECT_EQ(d.endAlpha, 0.125);
    EXPECT_EQ(d.rotationSpeed, 180);

    // A document without fields is valid and leaves the defaults in place. Duration has no default
    // number but stays unset, which is distinct from a duration of zero.
    const ParticleDefinition empty = ParticleDefinition::parse("<particles></particles>");
    EXPECT_EQ(empty.capacity, 128);
    EXPECT_FALSE(empty.duration.has_value());

    // The emitter takes its settings from the definition.
    auto system = base::make<DefinedParticleSystem>(d, nullptr);
    EXPECT_EQ(system->capacity(), 300);
    EXPECT_EQ(system->emissionRate(), 40.5);
    EXPECT_EQ(system->emitterX(), -12);
    EXPECT_EQ(system->blendModeName(), "sourceAlpha, one");
}

TEST_F(DefinedParticleSystemTest, RefusesBadDefinitionsNamingWhatIsWrong)
{
    // Pairs a whole document with a fragment its error message must contain, so the remaining
    // wording can change without breaking the test.
    struct Case {
        std::string text;
        std::string named;  // Part of the message.
    };
    // Near misses are kept apart by message: "inf" and "nan" are read as numbers and refused as
    // not finite, while "1e400", too large for a double, is refused as not a number. The last
    // entries bypass the helper because their fault lies in the document's structure, such as an
    // unclosed root or a second element after it.
    const std::vector<Case> cases{
        {document(R"(<capacity value="0"/>)"), "capacity - out of range"},
        {document(R"(<capacity value="16384"/>)"), "capacity - out of range"},
        {document(R"(<capacity value="12.5"/>)"), "capacity - not a whole number"},
        {document(R"(<emissionRate value="0"/>)"), "emissionRate - out of range"},
        {document(R"(<emissionRate value="nan"/>)"), "emissionRate - not a finite number"},
        {document(R"(<speed value="inf"/>)"), "speed - not a finite number"},
        {document(R"(<speed value="1e400"/>)"), "speed - not a number"},
        {document(R"(<lifespan value="-1"/>)"), "lifespan - out of range"},
        {document(R"(<startAlpha value="1.5"/>)"), "startAlpha - out of range"},
        {document(R"(<emitterX value="ten"/>)"), "emitterX - not a number"},
        {document(R"(<emitterX value=""/>)"), "emitterX - not a number"},
        {document(R"(<startColor value="#FFF"/>)"), "startColor - not a colour"},
        {document(R"(<startColor value="#GG0000"/>)"), "startColor - not a colour"},
        {document(R"(<blendFactorSource value="brighter"/>)"), "blendFactorSource - unknown blend factor"},
        {document(R"(<sparkle value="1"/>)"), "unknown field - sparkle"},
        {document(R"(<speed value="1"/><speed value="2"/>)"), "speed - given twice"},
        {document(R"(<speed amount="1"/>)"), "speed - only a \"value\" attribute"},
        {document(R"(<speed value="1">)"), "malformed document"},
        {"<particles><speed value=\"1\"/>", "malformed document"},
        {"<effect></effect>", "malformed document"},
        {"", "malformed document"},
        {"<particles></particles><more/>", "malformed document"},
        {"<particles><!-- open", "malformed document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)DefinedParticleSystem::fromDocument(c.text, nullptr);
            // Reached only when nothing was thrown. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(DefinedParticleSystemTest, EmitsAsDefinedOnASteppedClock)
{
    struct Case {
        const char* name;
        std::string fields;
        std::vector<int> liveAfterEachStep;  // Steps of 0.25 s.
    };
    // At 10 a second particles are born 0.1 s apart from time 0: 0, 0.1 and 0.2 fall in the first
    // step, 0.3 and 0.4 in the second, giving 3 then 5. In the draining case the counts show that
    // a particle is removed in the step after it reaches its lifespan: the first, 0.5 s old at the
    // second step, still counts there despite living 0.42 s, and is gone at the third, leaving 4.
    const std::vector<Case> cases{
        {"3 then 2 at 10 a second", R"(<emissionRate value="10"/><lifespan value="1"/>)", {3, 5, 8, 10}},
        {"held to the capacity", R"(<emissionRate value="10"/><capacity value="6"/>)", {3, 5, 6, 6}},
        {"for the duration, then draining",
         R"(<emissionRate value="10"/><duration value="0.5"/>
           <lifespan value="0.42"/><lifespanVariance value="0.2"/>)",
         {3, 5, 4, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = DefinedParticleSystem::fromDocument(document(c.fields), nullptr);
        int completes = 0;
        system->setOnComplete({system.get(), [&completes] { ++completes; }});
        system->startDefined();
        for (int live : c.liveAfterEachStep) {
            system->advanceTime(0.25);
            EXPECT_EQ(system->numParticles(), live);
        }
        // Completion is reported once, and only by the case that drains to zero; the two without a
        // duration keep emitting and must not report it.
        EXPECT_EQ(completes, c.liveAfterEachStep.back() == 0 ? 1 : 0);
    }
}

TEST_F(DefinedParticleSystemTest, ParticlesMoveScaleAndFadeAsDefined)
{
    // At half of the 2 s lifespan, scale is midway from 1 to 3, giving 2, and alpha midway from 1
    // to 0, giving 0.5. A speed of 100 for one second takes y from 50 to 150.
    auto system = DefinedParticleSystem::fromDocument(document(R"(
  <emitterX value="100"/><emitterY value="50"/><speed value="100"/><angle value="90"/>
  <startScale value="1"/><endScale value="3"/><startAlpha value="1"/><endAlpha value="0"/>
  <lifespan value="2"/><startColor value="#102030"/><emissionRate value="1"/>
)"),
                                                      nullptr);
    system->startDefined();
    system->advanceTime(1);  // One particle, aged by its whole first second.
    // Stops the test here if the count is wrong, since the next line reads particle 0.
    ASSERT_EQ(system->numParticles(), 1);
    const auto& p = system->particleAt(0);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 150, 1e-3);  // 90 degrees is straight down.
    EXPECT_NEAR(p.scale, 2, 1e-5);
    EXPECT_NEAR(p.alpha, 0.5, 1e-5);
    EXPECT_EQ(p.color, 0x102030U);
}

}  // namespace
