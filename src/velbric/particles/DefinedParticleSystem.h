#pragma once

#include <string>
#include <string_view>

#include "velbric/particles/ParticleDefinition.h"
#include "velbric/particles/ParticleSystem.h"

namespace velbric::particles {

/// A particle emitter configured from a particle definition and a particle texture: particles
/// leave the emitter at a speed and an angle, fall with gravity, and scale, fade and turn over
/// their life. Made by the games that show particle effects; owned by the node hosting it.
class DefinedParticleSystem : public ParticleSystem {
public:
    DefinedParticleSystem(ParticleDefinition definition, base::Ref<render::Texture> texture);
    /// Reads the definition document first; throws `base::ArgumentError` naming what is wrong.
    [[nodiscard]] static base::Ref<DefinedParticleSystem> fromDocument(std::string_view document,
                                                                       base::Ref<render::Texture> texture);
    /// Reads the definition document and the particle texture (a raw image file) from their files,
    /// as a scene file's plain files name them; throws naming the file that is wrong.
    [[nodiscard]] static base::Ref<DefinedParticleSystem> fromFiles(const std::string& definitionFile,
                                                                    const std::string& textureFile);

    [[nodiscard]] const ParticleDefinition& definition() const noexcept { return _definition; }
    /// Starts emission for the definition's duration (endless when it gives none).
    void startDefined();

protected:
    std::unique_ptr<Particle> createParticle() override;
    void initParticle(Particle& particle) override;
    void advanceParticle(Particle& particle, double passedTime) override;

private:
    ParticleDefinition _definition;
};

}  // namespace velbric::particles
