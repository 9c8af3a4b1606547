/*
 * Runs a particle system from a parsed definition, giving each particle its own velocity, spin,
 * and fade and scale range. The factories parse the definition and supply the texture; the
 * constructor copies the emitter settings into the base and has the records made by
 * `createParticle`. `initParticle` then draws a particle's random values, and `advanceParticle`
 * moves it and blends its look by age.
 */
#include "velbric/particles/DefinedParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/Error.h"
#include "base/Ref.h"
#include "velbric/display/Bitmap.h"
#include "velbric/io/IOUtil.h"
#include "velbric/math/MathUtil.h"

namespace velbric::particles {
namespace {

/// A particle with its own motion and the changes it goes through over its life.
struct MovingParticle : Particle {
    float velocityX = 0;
    float velocityY = 0;
    float startScale = 1;
    float endScale = 1;
    float startAlpha = 1;
    float endAlpha = 0;
    float spin = 0;  ///< Radians per second.
};

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// A value spread evenly over `base` +- `variance`.
double spread(double base, double variance)
{
    // Maps a draw from 0..1 to -1..1: base 10, variance 4 and a draw of 0.25 give 8.
    return base + variance * (math::MathUtil::randomNumber(0, 1) * 2 - 1);
}

}  // namespace

DefinedParticleSystem::DefinedParticleSystem(ParticleDefinition definition, base::Ref<render::Texture> texture)
    : ParticleSystem(std::move(texture)), _definition(std::move(definition))
{
    // Reads `_definition`, because the parameter has been moved from.
    setBlendFactorSource(_definition.blendFactorSource);
    setBlendFactorDestination(_definition.blendFactorDestination);
    setEmissionRate(_definition.emissionRate);
    setEmitterX(_definition.emitterX);
    setEmitterY(_definition.emitterY);
    // The base made its first records before this class could make its own: make them anew.
    setCapacity(0);
    // `createParticle` now resolves to this class, so the new records are `MovingParticle`; plain
    // ones would get only the base's behaviour in the two methods below.
    setCapacity(_definition.capacity);
}

base::Ref<DefinedParticleSystem> DefinedParticleSystem::fromDocument(std::string_view document,
                                                                     base::Ref<render::Texture> texture)
{
    return base::make<DefinedParticleSystem>(ParticleDefinition::parse(document), std::move(texture));
}

base::Ref<DefinedParticleSystem> DefinedParticleSystem::fromFiles(const std::string& definitionFile,
                                                                  const std::string& textureFile)
{
    const io::ByteArray document = io::IOUtil::readFile(definitionFile);
    ParticleDefinition definition;
    try {
        // The view borrows the bytes of `document`, which must outlive the parse.
        definition = ParticleDefinition::parse(
            std::string_view(reinterpret_cast<const char*>(document.bytes().data()), document.length()));
    } catch (const base::ArgumentError& e) {
        // Rethrown with the file's name, which the parser is not given.
        throw base::ArgumentError("DefinedParticleSystem.fromFiles()", e.what(), definitionFile);
    }
    const base::Ref<display::BitmapData> pixels = display::Bitmap::readRawImage(textureFile);
    return base::make<DefinedParticleSystem>(std::move(definition), pixels->texture());
}

void DefinedParticleSystem::startDefined()
{
    // Only an absent duration means endless; a duration of 0 is passed on as 0.
    start(_definition.duration.value_or(kEndless));
}

std::unique_ptr<Particle> DefinedParticleSystem::createParticle()
{
    return std::make_unique<MovingParticle>();
}

void DefinedParticleSystem::initParticle(Particle& particle)
{
    // The base goes first, as the values below replace its own. Position and `currentTime` are not
    // set here and stay as the base leaves them.
    ParticleSystem::initParticle(particle);
    auto* p = dynamic_cast<MovingParticle*>(&particle);
    if (p == nullptr) {
        return;
    }
    const ParticleDefinition& d = _definition;
    // A variance larger than the lifespan can draw a negative time: 1 +- 2 may give -1, which
    // becomes 0.
    p->totalTime = static_cast<float>(std::max(0.0, spread(d.lifespan, d.lifespanVariance)));
    // Kept from going negative, which would send the particle opposite to its angle.
    const double speed = std::max(0.0, spread(d.speed, d.speedVariance));
    const double angle = spread(d.angle, d.angleVariance) * kRadiansPerDegree;
    // Speed 100 at 90 degrees gives a velocity of about (0, 100).
    p->velocityX = static_cast<float>(speed * std::cos(angle));
    p->velocityY = static_cast<float>(speed * std::sin(angle));
    p->startScale = static_cast<float>(d.startScale);
    p->endScale = static_cast<float>(d.endScale);
    p->startAlpha = static_cast<float>(d.startAlpha);
    p->endAlpha = static_cast<float>(d.endAlpha);
    p->spin = static_cast<float>(d.rotationSpeed * kRadiansPerDegree);
    p->scale = p->startScale;
    p->alpha = p->startAlpha;
    p->rotation = 0;
    p->color = d.startColor;
}

// Replaces the base's step for a `MovingParticle`, so it has to advance `currentTime` itself.
void DefinedParticleSystem::advanceParticle(Particle& particle, double passedTime)
{
    auto* p = dynamic_cast<MovingParticle*>(&particle);
    if (p == nullptr) {
        ParticleSystem::advanceParticle(particle, passedTime);
        return;
    }
    const auto dt = static_cast<float>(passedTime);
    // Position moves by the velocity from before this step's gravity: from rest, with gravity 100
    // and steps of 0.1 s, y moves 0, then 1.
    p->x += p->velocityX * dt;
    p->y += p->velocityY * dt;
    p->velocityX += static_cast<float>(_definition.gravityX) * dt;
    p->velocityY += static_cast<float>(_definition.gravityY) * dt;
    p->rotation += p->spin * dt;
    p->currentTime += dt;
    // Capped at 1, so a step beyond the lifespan stops at the end values; a zero lifespan counts
    // as finished and avoids the division. At 0.5 s of 2 s, t is 0.25, and alpha going from 1 to 0
    // stands at 0.75.
    const float t = p->totalTime > 0 ? std::min(1.0F, p->currentTime / p->totalTime) : 1.0F;
    p->scale = p->startScale + (p->endScale - p->startScale) * t;
    p->alpha = p->startAlpha + (p->endAlpha - p->startAlpha) * t;
}

}  // namespace velbric::particles
