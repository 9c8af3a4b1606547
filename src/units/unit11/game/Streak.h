#pragma once

#include "base/Ref.h"
#include "units/shared/Particles.h"
#include "units/shared/game/Emitters.h"
#include "units/unit11/game/GameDataLayouts.h"
#include "velbric/core/Node.h"

namespace render {
class Texture;
}

namespace units::unit11::game {

/// The streak of right answers of a jump level: speed lines behind Mippo from the first right
/// answer in a row, and from the second the sparks of a particle emitter that grow, turn one
/// colour and burn brighter as the streak goes on to six. A wrong or missing answer ends it all
/// at once. Each streak's emitter is held by the level's `Emitters`, which steps it and lets it
/// go once its sparks have gone. Made by the game for each level's screen and dropped with it.
class Streak {
public:
    static constexpr int kMax = 6;

    Streak(gamedata_layouts::layout_S_game& screen, shared::game::Emitters& emitters);
    ~Streak();
    Streak(const Streak&) = delete;
    Streak& operator=(const Streak&) = delete;

    /// A right answer: the streak grows by one (to at most six) and shows it.
    void grow();
    /// The streak ends: no speed lines, the sparks cleared.
    void remove();
    /// Moves the sparks on.
    void step(double elapsed);
    /// The emitter's point rises and falls with Mippo's jump, each way `seconds`.
    void jump(double seconds);

    [[nodiscard]] int intensity() const { return _intensity; }
    [[nodiscard]] bool emitterShown() const { return _emitter != nullptr; }
    /// The sparks are drawn in their one colour.
    [[nodiscard]] bool tinted() const { return _emitter && _emitter->singleColour(); }

private:
    void resetTrails();
    void trail(velbric::core::Node& effect, double seconds, double delay, double scale, bool loop);

    gamedata_layouts::layout_S_game& _screen;
    shared::game::Emitters& _emitters;
    base::Ref<render::Texture> _spark;
    base::Ref<shared::Particles> _emitter;
    /// The emitter's point, which it follows, so that a tween can move it.
    base::Ref<velbric::core::Node> _point;
    int _intensity = 0;
};

}  // namespace units::unit11::game
