#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"

namespace base {
class Object;
}  // namespace base

namespace render {
class Texture;
}  // namespace render

namespace velbric::core {
class NodeGroup;
}  // namespace velbric::core

namespace velbric::particles {
struct ParticleDefinition;
}  // namespace velbric::particles

namespace units::shared {
class Particles;
}  // namespace units::shared

namespace units::shared::game {

/// The particle emitters of a screen (bursts in holes, on a wall, a streak behind a runner), held
/// in one place: each emitter is held once, however often it is handed in, and stepped once a
/// frame by `update`, also when others leave the list in the same step or an end action starts a
/// new one (that one is stepped from the next frame). An emitter leaves when its particles are
/// gone and nothing emits, when it has been disposed (its screen or layout went), or when it is
/// no longer on the stage; one that leaves so is taken out of its group and disposed. `clear`
/// drops them all at once, as a screen does when it takes its nodes down. Owned by the scene.
class Emitters {
public:
    Emitters() = default;
    Emitters(const Emitters&) = delete;
    Emitters& operator=(const Emitters&) = delete;
    ~Emitters();

    /// A new emitter of `look` drawn with `picture`, added to `parent` and held here; the caller
    /// starts it (`start`, `burst`) before the next step, else it leaves as finished.
    base::Ref<Particles> make(velbric::core::NodeGroup& parent, const velbric::particles::ParticleDefinition& look,
                              base::Ref<render::Texture> picture);
    /// Holds an emitter made elsewhere, already in a tree; one held already stays held once.
    void hold(base::Ref<Particles> emitter);
    /// Steps each held emitter once by `elapsed` seconds, then lets the finished ones go.
    void update(double elapsed);
    /// Disposes every held emitter and empties the list.
    void clear();
    /// Runs `action` each time the last emitter has left the list; dropped with `owner`.
    void onEmpty(const base::Object* owner, std::function<void()> action);

    [[nodiscard]] std::size_t size() const { return _held.size(); }
    [[nodiscard]] bool empty() const { return _held.empty(); }
    [[nodiscard]] bool holds(const Particles& emitter) const;

private:
    std::vector<base::Ref<Particles>> _held;
    base::Bound<void()> _empty;
};

/// The picture of an emitter's sparks: a soft round dot `size` pixels across, white so that a look
/// tints it, opaque in its middle and fading to nothing at its rim as (1 - d)^falloff, d the
/// distance from the middle over the radius. A larger `falloff` gives a smaller, sharper glow.
base::Ref<render::Texture> sparkPicture(int size, double falloff);

}  // namespace units::shared::game
