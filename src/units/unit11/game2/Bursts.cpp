#include "units/unit11/game2/Bursts.h"

#include "render/Texture.h"
#include "units/shared/game/Emitters.h"

namespace units::unit11::game2 {

namespace {

// Sparks that leap up out of the hole and fall back into it, for as long as the game lets the
// emitter run (it stops the emission 1 s after the tap).
constexpr const char* kHoleBurst = R"(<particles>
  <capacity value="90"/>
  <emissionRate value="80"/>
  <lifespan value="0.6"/>
  <lifespanVariance value="0.2"/>
  <speed value="330"/>
  <speedVariance value="90"/>
  <angle value="270"/>
  <angleVariance value="50"/>
  <gravityY value="700"/>
  <startScale value="1.1"/>
  <endScale value="0.3"/>
  <startColor value="#FFD23F"/>
  <startAlpha value="1"/>
  <endAlpha value="0"/>
  <rotationSpeed value="180"/>
  <blendFactorSource value="sourceAlpha"/>
  <blendFactorDestination value="one"/>
</particles>)";

// A ring of sparks all round a star that pops.
constexpr const char* kWallBurst = R"(<particles>
  <capacity value="120"/>
  <emissionRate value="110"/>
  <lifespan value="0.5"/>
  <lifespanVariance value="0.15"/>
  <speed value="260"/>
  <speedVariance value="60"/>
  <angle value="0"/>
  <angleVariance value="180"/>
  <gravityY value="120"/>
  <startScale value="1.3"/>
  <endScale value="0.2"/>
  <startColor value="#FFF2A8"/>
  <startAlpha value="1"/>
  <endAlpha value="0"/>
  <blendFactorSource value="sourceAlpha"/>
  <blendFactorDestination value="one"/>
</particles>)";

// Both bursts' sparks: a small white dot fading from its middle to its rim.
constexpr int kSparkSize = 16;
constexpr double kSparkFalloff = 2;

}  // namespace

Bursts::Bursts()
    : hole(velbric::particles::ParticleDefinition::parse(kHoleBurst)),
      wall(velbric::particles::ParticleDefinition::parse(kWallBurst)),
      spark(shared::game::sparkPicture(kSparkSize, kSparkFalloff))
{
}

}  // namespace units::unit11::game2
