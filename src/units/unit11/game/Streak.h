#pragma once

#include "base/Ref.h"
#include "units/unit11/game/GameDataLayouts.h"
#include "velbric/core/Node.h"

namespace velbric::particles {
class DefinedParticleSystem;
}
namespace velbric::ui {
class GpuDisplayObjectNode;
}

namespace units::unit11::game {

/// The streak of right answers of a jump level: speed lines behind Mippo from the first right
/// answer in a row, and from the second the sparks of a particle emitter that grow, turn one
/// colour and burn brighter as the streak goes on to six. A wrong or missing answer ends it all
/// at once. The emitter is made once with the streak and shown again for each new streak; the
/// game steps it from its frame step while it shows. Made by the game for each level's screen
/// and dropped with it.
class Streak {
public:
    static constexpr int kMax = 6;

    explicit Streak(gamedata_layouts::layout_S_game& screen);
    ~Streak();
    Streak(const Streak&) = delete;
    Streak& operator=(const Streak&) = delete;

    /// A right answer: the streak grows by one (to at most six) and shows it.
    void grow();
    /// The streak ends: no speed lines, the emitter cleared and off the screen.
    void remove();
    /// Moves the sparks on while the emitter shows and the streak is above one.
    void step(double elapsed);
    /// The emitter's point rises and falls with Mippo's jump, each way `seconds`.
    void jump(double seconds);

    [[nodiscard]] int intensity() const { return _intensity; }
    [[nodiscard]] bool emitterShown() const { return _shown; }
    [[nodiscard]] const velbric::particles::DefinedParticleSystem& emitter() const { return *_system; }

private:
    void resetTrails();
    void trail(velbric::core::Node& effect, double seconds, double delay, double scale, bool loop);

    gamedata_layouts::layout_S_game& _screen;
    base::Ref<velbric::particles::DefinedParticleSystem> _system;
    base::Ref<velbric::ui::GpuDisplayObjectNode> _node;
    /// Stands for the emitter's point, so that a tween can move it.
    base::Ref<velbric::core::Node> _point;
    int _intensity = 0;
    bool _shown = false;
};

}  // namespace units::unit11::game
