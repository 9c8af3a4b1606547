#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velbric::particles {

/// The settings of one particle effect, read from the XML document that the application embeds or
/// downloads. The document is one root element `particles` whose children are empty elements named
/// after the fields below, each with its value in a `value` attribute:
///
///     <particles>
///       <emissionRate value="40"/>
///       <startColor value="#FFCC00"/>
///     </particles>
///
/// Every field may be left out (its default holds); an unknown or repeated field, a value of the
/// wrong type, out of range, NaN or infinite is refused with an `ArgumentError` naming the field.
/// Angles are in degrees, times in seconds, distances in pixels of the emitter's own space.
struct ParticleDefinition {
    int capacity = 128;              ///< 1 to 16383.
    double emissionRate = 10;        ///< Particles per second, above 0 and at most 100000.
    std::optional<double> duration;  ///< Seconds of emission, at least 0; endless when left out.
    double emitterX = 0;
    double emitterY = 0;
    std::string blendFactorSource = "one";
    std::string blendFactorDestination = "oneMinusSourceAlpha";
    double lifespan = 1;          ///< At least 0.
    double lifespanVariance = 0;  ///< At least 0; a lifetime is lifespan +- variance.
    double speed = 0;             ///< At least 0.
    double speedVariance = 0;     ///< At least 0.
    double angle = 0;             ///< Direction of travel; 0 is to the right, 90 down.
    double angleVariance = 0;     ///< At least 0.
    double gravityX = 0;          ///< Pixels per second per second.
    double gravityY = 0;
    double startScale = 1;                ///< At least 0.
    double endScale = 1;                  ///< At least 0.
    std::uint32_t startColor = 0xFFFFFF;  ///< "#RRGGBB".
    double startAlpha = 1;                ///< 0 to 1.
    double endAlpha = 0;                  ///< 0 to 1.
    double rotationSpeed = 0;             ///< Degrees per second.

    /// Reads a definition document; throws `base::ArgumentError` naming what is wrong.
    [[nodiscard]] static ParticleDefinition parse(std::string_view document);
};

}  // namespace velbric::particles
