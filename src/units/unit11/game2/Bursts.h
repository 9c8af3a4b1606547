#pragma once

#include "base/Ref.h"
#include "velbric/particles/ParticleDefinition.h"

namespace render {
class Texture;
}  // namespace render

namespace units::unit11::game2 {

/// The looks of the whack-a-number's particle bursts, made once by the scene from the definitions
/// built into the program: a hole's burst (golden sparks that leap from a numeral tapped right and
/// fall back), a wall star's burst (a ring of white and yellow sparks), and the soft round spark
/// both draw. Owned by the scene.
struct Bursts {
    Bursts();

    velbric::particles::ParticleDefinition hole;
    velbric::particles::ParticleDefinition wall;
    base::Ref<render::Texture> spark;
};

}  // namespace units::unit11::game2
