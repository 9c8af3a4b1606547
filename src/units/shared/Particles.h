#pragma once

#include <functional>

#include "base/Bound.h"
#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/particles/ParticleDefinition.h"

namespace render {
class Texture;
}
namespace velbric::particles {
class DefinedParticleSystem;
}

namespace units::shared {

/// One particle effect of a screen, on the engine's particle system: bursts from a point (a
/// star's sparkle, a splash), and a streak that follows a node while it moves (a trail behind a
/// ball). What the particles look like and how they move is a `ParticleDefinition` and one
/// picture; positions are design units in this node's space. Things that fall over the whole
/// screen (rain, snow, confetti) are a `FallingOverlay`.
///
/// The screen owns the emitter as one of its nodes, starts and stops it, and calls `update` every
/// frame; disposing it, with its screen or alone, drops its particles and its end action, and an
/// update after that does nothing.
class Particles : public velbric::core::NodeGroup {
public:
    Particles(const velbric::particles::ParticleDefinition& look, base::Ref<render::Texture> picture);

    /// `count` particles at once from (x, y), as many as the look's capacity leaves room for.
    void burst(float x, float y, int count);
    /// Emits from the middle of `node` while on, moving with it. The node is held weakly: once it
    /// is gone, disposed or off the screen, the streak ends and its particles live out their lives.
    void follow(const base::Ref<velbric::core::Node>& node);
    /// Emits at the look's rate from where the emitter stands (the last burst or followed place),
    /// for `seconds` when above 0, else until `stop`.
    void start(double seconds = 0);
    /// No new particles; those under way live out their lives, or go at once with `clear`. A
    /// followed node is let go.
    void stop(bool clear = false);
    /// Moves every particle on by `elapsed` seconds, and the streak with its node.
    void update(double elapsed);
    /// From now on every particle is drawn in the system's one colour at its own alpha (a streak
    /// at its height), or with `false` each in its own colour again.
    void setSingleColour(bool single);
    [[nodiscard]] bool singleColour() const;
    /// Runs `action` each time the last particle has gone and nothing emits; dropped with `owner`.
    void onDone(const base::Object* owner, std::function<void()> action);

    [[nodiscard]] bool emitting() const;
    /// Particles alive now.
    [[nodiscard]] int liveCount() const;
    /// Where new particles start, in this node's space.
    [[nodiscard]] velbric::display::Point emitter() const;

protected:
    void onDispose() override;

private:
    /// Puts the emitter on the followed node; false when the node is gone.
    bool track();

    base::Ref<velbric::particles::DefinedParticleSystem> _system;
    base::Weak<velbric::core::Node> _followed;
    bool _following = false;  ///< A streak: the emitter moves with `_followed` while it stands.
    base::Bound<void()> _done;
};

}  // namespace units::shared
