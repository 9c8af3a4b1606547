#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fixture.h"
#include "base/Error.h"
#include "render/GlFixture.h"
#include "render/Stage.h"
#include "support/ScratchFolder.h"
#include "velbric/particles/DefinedParticleSystem.h"
#include "velbric/support/ByteWriter.h"

namespace {

using velbric::particles::DefinedParticleSystem;

constexpr std::uint32_t kBlack = 0xFF000000;

/// Emitters read from their files and drawn on real GL; every random choice is the middle one.
class ParticleDrawingTest : public render_test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        velbric::math::MathUtil::setSource(&_random);
    }
    void TearDown() override
    {
        velbric::math::MathUtil::setSource(nullptr);
        GlTest::TearDown();
    }

    /// A raw image file of `side` x `side` pixels: opaque white, its right half transparent
    /// when `halfClear`.
    std::string texture(const std::string& name, int side, bool halfClear)
    {
        std::vector<std::uint8_t> pixels;  // Little-endian ARGB.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool clear = halfClear && x >= side / 2;
                pixels.insert(pixels.end(), {0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(clear ? 0 : 0xFF)});
            }
        }
        test_files::ByteWriter w;
        w.u16(side).u16(side).u8(0).block(pixels);
        return dir.write(name + ".raw", w);
    }
    /// A definition of one still particle at (x, y) that lives for 10 s at `alpha`.
    std::string definition(const std::string& name, int x, int y, const std::string& more, double alpha = 1)
    {
        const std::string text = "<particles><emissionRate value=\"1\"/><lifespan value=\"10\"/><emitterX value=\"" +
                                 std::to_string(x) + "\"/><emitterY value=\"" + std::to_string(y) +
                                 "\"/><startAlpha value=\"" + std::to_string(alpha) + "\"/><endAlpha value=\"" +
                                 std::to_string(alpha) + "\"/>" + more + "</particles>";
        return dir.write(name + ".xml", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    base::Ref<render::Bitmap> draw(render::Stage& stage, const std::string& shot)
    {
        painter().renderStage(stage);
        auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
        if (const char* shots = std::getenv("KIDORA_SHOTS")) {
            bitmap->savePng(std::string(shots) + "/" + shot + ".png");
        }
        return bitmap;
    }

    testing_support::ScratchFolder dir;

private:
    particles_test::Middle _random;
};

TEST_F(ParticleDrawingTest, EmittersReadFromFilesDrawTheirTexturesBlendsAndTurns)
{
    auto stage = base::make<render::Stage>(kWidth, kHeight);
    stage->setColor(0x000000);
    const std::string halfClear = texture("half", 8, true);
    // A red particle; over it, a green one drawn additively at half alpha.
    auto red =
        DefinedParticleSystem::fromFiles(definition("red", 16, 16, "<startColor value=\"#FF0000\"/>"), halfClear);
    auto glow = DefinedParticleSystem::fromFiles(
        definition("glow", 16, 16,
                   "<startColor value=\"#00FF00\"/><blendFactorSource value=\"sourceAlpha\"/>"
                   "<blendFactorDestination value=\"one\"/>",
                   0.5),
        halfClear);
    // A white square of 16 pixels turning at 90 degrees a second.
    auto turning = DefinedParticleSystem::fromFiles(definition("turning", 44, 44, "<rotationSpeed value=\"90\"/>"),
                                                    texture("whole", 16, false));
    for (const auto& system : {red, glow, turning}) {
        stage->addChild(system);
        system->startDefined();
        system->advanceTime(0.5);  // One particle each, half a second old.
        ASSERT_EQ(system->numParticles(), 1);
    }

    auto bitmap = draw(*stage, "particles");
    EXPECT_PIXEL(*bitmap, 14, 16, 0xFFFF8000);  // Red plus half of green: the alpha counts once.
    EXPECT_PIXEL(*bitmap, 18, 16, kBlack);      // The texture's clear half.
    EXPECT_PIXEL(*bitmap, 11, 16, kBlack);      // Beyond the 8-pixel quad.
    // Turned by 45 degrees: a diamond, reaching past the square's sides and not into its corners.
    EXPECT_PIXEL(*bitmap, 53, 44, 0xFFFFFFFF);
    EXPECT_PIXEL(*bitmap, 44, 34, 0xFFFFFFFF);
    EXPECT_PIXEL(*bitmap, 51, 51, kBlack);
    EXPECT_PIXEL(*bitmap, 37, 37, kBlack);

    // One colour for all, each particle keeping its own alpha; then their own colours again.
    red->changeColorRed();
    glow->changeColorRed();
    red->advanceTime(0);
    glow->advanceTime(0);
    bitmap = draw(*stage, "particles-uniform");
    EXPECT_PIXEL(*bitmap, 14, 16, 0xFF00F0FF);  // 0x00A0AA plus half of it, clamped.
    red->restartColor();
    red->advanceTime(0);
    glow->stop(true);
    glow->advanceTime(0);
    EXPECT_PIXEL(*draw(*stage, "particles-restarted"), 14, 16, 0xFFFF0000);
}

TEST_F(ParticleDrawingTest, FilesThatCannotServeAreRefusedByName)
{
    const std::string good = texture("good", 4, false);
    const std::string badDefinition = definition("bad", 0, 0, "<speed value=\"fast\"/>");
    try {
        (void)DefinedParticleSystem::fromFiles(badDefinition, good);
        FAIL() << "a definition with a wrong value";
    } catch (const base::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("speed"), std::string::npos) << e.what();
    }
    test_files::ByteWriter truncated;
    truncated.u16(64).u16(64).u8(0).block(std::vector<std::uint8_t>(100));
    const std::string shortTexture = dir.write("short.raw", truncated);
    const std::string goodDefinition = definition("good", 0, 0, "");
    for (const std::string& texturePath : {shortTexture, dir.file("missing.raw")}) {
        try {
            (void)DefinedParticleSystem::fromFiles(goodDefinition, texturePath);
            FAIL() << texturePath;
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(texturePath), std::string::npos) << e.what();
        }
    }
}

}  // namespace
